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

constexpr int kTickMs = 62;                      // sixteen ticks a second, as the game's clock
constexpr const char* kTitle = "Hltavec floor";  // measure_cost.sh finds it by this

// The cells that change in a tick: five creatures, each a step further on.
QRegion Moved(int tick) {
  QRegion cells;
  for (int i = 0; i < 5; ++i) cells += QRect((tick * 3 + i * 100) % 550, 40 + i * 70, 50, 25);
  return cells;
}

// The widget way: the cells marked for repainting, Qt's repaint machinery
// paints and flushes them.
class TCells : public QWidget {
 public:
  TCells() {
    picture_.fill(Qt::darkBlue);
    setFixedSize(picture_.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(kTitle);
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

// The QWindow way: the cells painted straight into the backing store and
// flushed at once.
class TCellsWindow : public QWindow {
 public:
  TCellsWindow() : store_(this) {
    picture_.fill(Qt::darkBlue);
    setTitle(kTitle);
    resize(picture_.size());
    store_.resize(picture_.size());
  }
  void Tick() {
    const QRegion cells = Moved(++tick_);
    store_.beginPaint(cells);
    {
      QPainter painter(store_.paintDevice());
      for (const QRect& area : cells) painter.drawImage(area, picture_, area);
    }
    store_.endPaint();
    store_.flush(cells);
  }

 private:
  QBackingStore store_;
  QImage picture_{600, 440, QImage::Format_RGB32};
  int tick_ = 0;
};

template <class Cells>
int Run() {
  Cells cells;
  cells.show();
  QTimer clock;
  clock.setTimerType(Qt::PreciseTimer);
  QObject::connect(&clock, &QTimer::timeout, [&] { cells.Tick(); });
  clock.start(kTickMs);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "--window") == 0) return Run<TCellsWindow>();
  return Run<TCells>();
}
