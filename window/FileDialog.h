#pragma once

class QFileDialog;

// Qt's own file dialog as the game opens it (maps, replays): sizes and dates
// in the language the game speaks, not the desktop's, and columns wide enough
// for them and for the names, so that nothing reads "386…tes". A dialog of the
// desktop's own is left as the desktop shows it.
void FitFileDialog(QFileDialog& dialog);
