#include "app/Program.h"

#include "app/Hltavec.h"
#include "app/Oaplikaci.h"
#include "app/Wokno.h"
#include "records/Nej.h"
#include "records/Rek.h"

void StartGame(platform::TApplication& application) {
  application.Title = "Hltavec";
  try {
    application.CreateForm(Wokno);
    application.CreateForm(TabulkaNej);
    application.CreateForm(Rekord);
    application.CreateForm(About);
  } catch (const std::exception& error) {
    // No half-built game: what was created goes again at once.
    application.DestroyForms();
    Wokno = nullptr;
    TabulkaNej = nullptr;
    Rekord = nullptr;
    About = nullptr;
    throw StartupError(std::string("Hltavec nelze spustit: ") + error.what());
  }
}
