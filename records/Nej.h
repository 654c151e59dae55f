#pragma once

#include <cstdint>
#include <vector>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "records/HiScoreFile.h"

// The high-score window. Entries holds the table as its file has it; the two
// lists show it.
class TTabulkaNej : public platform::TForm {
 public:
  explicit TTabulkaNej(platform::TComponent* owner);

  platform::TImage* Image1;
  platform::TPanel *Panel2, *Panel1;
  platform::TListBox *ListBox1, *jmena, *score;
  platform::TBitBtn* BitBtn1;

  std::vector<HiScoreEntry> Entries;
  std::int32_t TopScore = 0;
  std::int32_t TenthScore = 0;

  void FormCreate(platform::TObject* sender);
  void LoadTable();
  void SaveTable();
  void ZaradNovyRekord(std::int32_t newScore);
  void BitBtn1Click(platform::TObject* sender);

 private:
  void ShowEntries();
};
