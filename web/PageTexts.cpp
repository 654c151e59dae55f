#include "web/PageTexts.h"

#include <string>

#include "core/text/Texts.h"
#include "view/Language.h"
#include "web/JsonText.h"

namespace {

struct TPageText {
  const char* Name;
  const char* Text;
  // Shown without its access key (a tooltip, a button): the "&" taken out.
  bool Plain = false;
};

constexpr TPageText kWords[] = {{"title", texts::kTitle},
                                {"ok", texts::kOk},
                                {"fullScreen", texts::kMenuFullScreen, true},
                                {"watch", texts::kTablePlay, true},
                                {"replaysTitle", texts::kHelpFileReplays},
                                {"pause", texts::kControlPause},
                                {"step", texts::kHelpReplayStep},
                                {"nextGame", texts::kHelpReplayNextGame},
                                {"toEnd", texts::kHelpReplayEnd},
                                {"back", texts::kHelpReplayLeave},
                                {"files", texts::kPageFiles},
                                {"replays", texts::kPageReplays},
                                {"help", texts::kPageHelp},
                                {"downloadTable", texts::kPageDownloadTable},
                                {"downloadSaves", texts::kPageDownloadSaves},
                                {"loadTable", texts::kPageLoadTable},
                                {"loadSaves", texts::kPageLoadSaves},
                                {"nothingYet", texts::kPageNothingYet},
                                {"loaded", texts::kPageLoaded},
                                {"empty", texts::kPageEmpty},
                                {"tooLarge", texts::kPageTooLarge},
                                {"notScores", texts::kPageNotScores},
                                {"notSaves", texts::kPageNotSaves},
                                {"damagedSlot", texts::kPageDamagedSlot},
                                {"unchanged", texts::kPageUnchanged},
                                {"notKept", texts::kPageNotKept},
                                {"chooseMap", texts::kPageChooseMap},
                                {"cancel", texts::kPageCancel},
                                {"cannotStart", texts::kPageCannotStart},
                                {"ended", texts::kPageEnded},
                                {"endedHow", texts::kPageEndedHow},
                                {"playAgain", texts::kPagePlayAgain},
                                {"noReplays", texts::kPageNoReplays},
                                {"score", texts::kPageScore},
                                {"download", texts::kPageDownload},
                                {"watchFile", texts::kPageWatchFile},
                                {"close", texts::kPageClose},
                                {"speed", texts::kPageSpeed},
                                {"ahead", texts::kPageAhead},
                                {"downloadGame", texts::kPageDownloadGame},
                                {"world", texts::kPageWorld},
                                {"worldTitle", texts::kWorldTableTitle},
                                {"worldSent", texts::kWorldRanked},
                                {"worldChecking", texts::kWorldChecking},
                                {"worldWaiting", texts::kWorldWaiting},
                                {"worldRefused", texts::kWorldRefused},
                                {"worldAsk", texts::kWorldAsk},
                                {"worldName", texts::kPageWorldName},
                                {"worldYes", texts::kPageWorldYes},
                                {"worldNo", texts::kPageWorldNo},
                                {"worldSending", texts::kPageWorldSending},
                                {"worldMain", texts::kPageWorldMain},
                                {"worldMap", texts::kPageWorldMap},
                                {"worldEarlier", texts::kPageWorldEarlier},
                                {"worldLater", texts::kPageWorldLater},
                                {"worldYours", texts::kPageWorldYours},
                                {"worldEmpty", texts::kPageWorldEmpty},
                                {"worldUnreachable", texts::kWorldUnreachable},
                                {"worldNoKey", texts::kPageWorldNoKey},
                                {"worldOwnCode", texts::kWorldOwnCode},
                                {"worldOtherCode", texts::kWorldOtherCode, true},
                                {"worldBadCode", texts::kWorldBadCode},
                                {"worldTake", texts::kPageWorldTake},
                                {"worldTaken", texts::kPageWorldTaken},
                                {"worldOldKey", texts::kPageWorldOldKey},
                                {"copyLink", texts::kPageCopyLink},
                                {"linkCopied", texts::kPageLinkCopied},
                                {"linkShown", texts::kPageLinkShown},
                                {"linkBroken", texts::kPageLinkBroken}};

}  // namespace

std::string PageTexts() {
  std::string words = "{";
  auto add = [&](const char* name, const std::string& shown) {
    if (words.size() > 1) words += ',';
    AppendJsonString(words, name);
    words += ':';
    AppendJsonString(words, shown);
  };
  for (const TPageText& word : kWords) {
    std::string shown = Tr(word.Text);
    if (word.Plain) std::erase(shown, '&');
    add(word.Name, shown);
  }
  // The switch shows the other language by that language's own name.
  const bool czech = Language() == TLanguage::Czech;
  add("otherLanguage", czech ? texts::kLanguageEnglish : texts::kLanguageCzech);
  add("otherLanguageCode", czech ? "en" : "cs");
  add("otherLanguageLabel", Tr(czech ? texts::kPageToEnglish : texts::kPageToCzech));
  return words + "}";
}
