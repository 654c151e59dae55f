// What Qt itself costs here, for tools/measure_cost.sh to set beside the game:
// a bare window that redraws five creature-sized cells on the game's clock and
// does nothing else. With --window, a bare QWindow that paints its own backing
// store, without the widgets' repaint machinery.
//
//   hltavec_qt_floor [--window]
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstring>

namespace {

constexpr int kTickMs = 62;  // sixteen ticks a second, as the game's clock

// The cells that change in a tick: five creatures, each a step further on.
QRegion Moved(int tick) {
  QRegion cells;
  for (int i = 0; i < 5; ++i) cells += QRect((tick * 3 + i * 100) % 550, 40 + i * 70, 50, 25);
  return cells;
}

class TCells : public QWidget {
 public:
  TCells() {
    picture_.fill(Qt::darkBlue);
    setFixedSize(picture_.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void Tick() { update(Moved(++tick_)); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (const QRect& area : event->region()) painter.drawImage(area, picture_, area);
  }

 private:
  QImage picture_{600, 440, QImage::Format_RGB32};
  int tick_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTimer clock;
  clock.setTimerType(Qt::PreciseTimer);
  TCells widget;
  QWindow window;
  QBackingStore store(&window);
  QImage picture(600, 440, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  int tick = 0;
  if (argc > 1 && std::strcmp(argv[1], "--window") == 0) {
    window.setTitle("Hltavec floor");
    window.resize(picture.size());
    window.show();
    store.resize(picture.size());
    QObject::connect(&clock, &QTimer::timeout, [&] {
      const QRegion cells = Moved(++tick);
      store.beginPaint(cells);
      {
        QPainter painter(store.paintDevice());
        for (const QRect& area : cells) painter.drawImage(area, picture, area);
      }
      store.endPaint();
      store.flush(cells);
    });
  } else {
    widget.setWindowTitle("Hltavec floor");
    widget.show();
    QObject::connect(&clock, &QTimer::timeout, [&] { widget.Tick(); });
  }
  clock.start(kTickMs);
  return QApplication::exec();
}
