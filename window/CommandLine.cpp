#include "window/CommandLine.h"

#include <QCommandLineParser>
#include <algorithm>

#include "core/text/Texts.h"
#include "window/QtLanguage.h"
#include "window/Zoom.h"

namespace {

// Each option once, for the parser and the help alike; a new option is one
// more line here and its reading in ParseCommandLine. In the language set last.
QList<QCommandLineOption> Options() {
  return {
      {"zoom", QTr(texts::kOptionZoom), "N"},
      {"fullscreen", QTr(texts::kOptionFullScreen)},
      {"edit", QTr(texts::kOptionEdit), QTr(texts::kOptionEditValue)},
      {"replay", QTr(texts::kOptionReplay), QTr(texts::kOptionReplayValue)},
      {"world", QTr(texts::kOptionWorld), QTr(texts::kOptionWorldValue)},
      {{"h", "help"}, QTr(texts::kOptionHelp)},
  };
}

std::string Say(const TText& text) { return Shown(text); }

QString Dashed(const QString& name) { return (name.size() == 1 ? "-" : "--") + name; }

// Compares the whole argument: --zoom matches, while --zoom=2 does not, since it brings its value
// along.
bool TakesValue(const QString& argument) {
  const QList<QCommandLineOption> options = Options();
  return std::any_of(options.begin(), options.end(), [&](const QCommandLineOption& option) {
    const QStringList names = option.names();
    return !option.valueName().isEmpty() &&
           std::any_of(names.begin(), names.end(),
                       [&](const QString& name) { return Dashed(name) == argument; });
  });
}

// Called only after a failed parse. The first argument is the program's name, so a lone one leaves
// last empty. In the final case --help=x is reported as --help.
std::string Why(const QCommandLineParser& parser, const QStringList& arguments) {
  // An option that needs a value can only miss it at the end of the line.
  const QString last = arguments.size() > 1 ? arguments.last() : QString();
  if (TakesValue(last)) return Say(TText(texts::kMissingValue, {last.toStdString()}));
  if (!parser.unknownOptionNames().isEmpty())
    return Say(
        TText(texts::kBadOption, {Dashed(parser.unknownOptionNames().first()).toStdString()}));
  // The parser's last complaint: a value given to an option that takes none.
  return Say(TText(texts::kBadOption, {last.section('=', 0, 0).toStdString()}));
}

}  // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOptions(Options());
  TCommandLine line;
  const bool parsed = parser.parse(arguments);
  line.Help = parser.isSet("help");
  if (!parsed) {
    line.Error = Why(parser, arguments);
    return line;
  }
  if (!parser.positionalArguments().isEmpty()) {
    line.Error = Say(
        TText(texts::kUnexpectedArgument, {parser.positionalArguments().first().toStdString()}));
    return line;
  }
  line.FullScreen = parser.isSet("fullscreen");
  if (parser.isSet("edit")) line.EditedMap = parser.value("edit").toStdString();
  if (parser.isSet("replay")) line.Replay = parser.value("replay").toStdString();
  if (parser.isSet("world")) line.World = parser.value("world").toStdString();
  if (parser.isSet("zoom")) {
    bool ok = false;
    const QString value = parser.value("zoom");
    const int zoom = value.toInt(&ok);
    if (!ok || zoom < 1 || zoom > kMaxZoom)
      line.Error = Say(TText(texts::kBadZoom, {value.toStdString()}));
    else
      line.Zoom = zoom;
  }
  return line;
}

std::string CommandLineHelp() {
  const QList<QCommandLineOption> options = Options();
  QStringList names;
  for (const QCommandLineOption& option : options) {
    QStringList dashed;
    for (const QString& name : option.names()) dashed << Dashed(name);
    QString shown = dashed.join(", ");
    if (!option.valueName().isEmpty()) shown += " " + option.valueName();
    names << shown;
  }
  int width = 0;
  for (const QString& name : names) width = std::max(width, int(name.size()));
  QString help = QTr(texts::kUsage) + "\n" + QTr(texts::kOptionsAbout) + "\n\n" +
                 QTr(texts::kOptionsTitle) + "\n";
  // names and options share their order, so one index serves both. With --fullscreen (12) widest,
  // --zoom N (8) is padded to 14.
  for (int i = 0; i < names.size(); ++i)
    help += "  " + names[i].leftJustified(width + 2) + options[i].description() + "\n";
  return help.toStdString();
}
