/*
 * Forwards message boxes and open-file dialogs to whichever backend is installed.
 */
#include "platform/Dialogs.h"

#include "platform/Backend.h"

namespace platform {

void ShowMessage(const std::string& text) { Backend::Get().ShowMessage(text); }

bool TOpenDialog::Execute() { return Backend::Get().ExecuteOpenDialog(*this); }

}  // namespace platform
