#include "tools/translations/TsTexts.h"

#include <QFile>
#include <QXmlStreamReader>
#include <map>
#include <tuple>

namespace {

struct Message {
  QString Context, Source, Comment, Type;
  QString Translation;      // the first form of a numerus text
  bool Translated = false;  // any form written
};

// What lrelease keeps: neither vanished nor obsolete texts, nor an unfinished
// one left empty; a written unfinished one counts.
bool Kept(const Message& m) {
  return m.Type != "vanished" && m.Type != "obsolete" &&
         !(m.Type == "unfinished" && m.Translation.isEmpty());
}

// A numerus text, asked for without a count, shows its first form.
void ReadTranslation(QXmlStreamReader& xml, Message& m) {
  m.Type = xml.attributes().value("type").toString();
  bool numerus = false;
  while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != u"translation") {
    if (xml.hasError() || xml.atEnd()) return;
    if (xml.isStartElement() && xml.name() == u"numerusform") {
      const QString form = xml.readElementText();
      if (!numerus) m.Translation = form;
      m.Translated |= !form.isEmpty();
      numerus = true;
    } else if (xml.isCharacters() && !numerus) {
      m.Translation += xml.text();
      m.Translated = !m.Translation.isEmpty();
    }
  }
}

// Of messages alike in context, source and disambiguation, lrelease keeps the
// first, with the translation of a later one when the first has none.
std::vector<Message> WithoutDuplicates(const std::vector<Message>& messages) {
  std::vector<Message> kept;
  std::map<std::tuple<QString, QString, QString>, std::size_t> first;
  for (const Message& m : messages) {
    const auto [at, added] = first.try_emplace({m.Context, m.Source, m.Comment}, kept.size());
    if (added) {
      kept.push_back(m);
    } else if (Message& earlier = kept[at->second]; !earlier.Translated && m.Translated) {
      earlier.Translation = m.Translation;
      earlier.Translated = true;
    }
  }
  return kept;
}

}  // namespace

TTsTexts ReleasedTexts(const QString& tsFile, const QString& context) {
  QFile file(tsFile);
  if (!file.open(QIODevice::ReadOnly)) return {{}, tsFile + ": " + file.errorString()};
  QXmlStreamReader xml(&file);
  std::vector<Message> messages;
  QString currentContext;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"context") {
      currentContext.clear();
    } else if (xml.name() == u"name") {
      currentContext = xml.readElementText();
    } else if (xml.name() == u"message") {
      messages.emplace_back().Context = currentContext;
    } else if (messages.empty()) {
      continue;
    } else if (xml.name() == u"source") {
      messages.back().Source = xml.readElementText();
    } else if (xml.name() == u"comment") {
      messages.back().Comment = xml.readElementText();
    } else if (xml.name() == u"translation") {
      ReadTranslation(xml, messages.back());
    }
  }
  if (xml.hasError())
    return {{}, QString("%1:%2: %3").arg(tsFile).arg(xml.lineNumber()).arg(xml.errorString())};
  // What QTranslator finds of it, asked with no disambiguation: the message
  // without one, else the first with one; an empty translation shows the source.
  std::map<QString, Message> shown;
  for (const Message& m : WithoutDuplicates(messages))
    if (m.Context == context && Kept(m))
      if (const auto [at, added] = shown.try_emplace(m.Source, m);
          !added && !at->second.Comment.isEmpty() && m.Comment.isEmpty())
        at->second = m;
  TTsTexts found;
  for (const Message& m : messages)
    if (const auto at = shown.find(m.Source);
        m.Context == context && at != shown.end() && !at->second.Translation.isEmpty()) {
      found.Texts.push_back({m.Source, at->second.Translation});
      shown.erase(at);
    }
  return found;
}
