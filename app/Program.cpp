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
    // Every form exists before any of them starts: a message shown while the
    // table is read lets level 1 play behind it, and its game over needs the
    // name entry and the table window.
    application.RunCreateEvents();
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
