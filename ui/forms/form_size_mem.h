#pragma once
#include <memory>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

// The zoom width of the forms and the position of the last form, kept per host program across
// runs in "<program>_ss.ini" beside the host program ([FORMBASE] Width, Top, Left). Two instances
// of one program share the file without a lock: the last writer wins.
class TssFormSizeMem : public TObject {
  WZ_CLASS(TssFormSizeMem, TObject)
public:
  // Fixes the file's path from the running program's name and reads it (Get).
  TssFormSizeMem();
  // Writes the file (Put).
  ~TssFormSizeMem() override;

  int Width() const { return fwidth; }
  void SetWidth(int v) { fwidth = v; }
  int Top() const { return ftop; }
  void SetTop(int v) { ftop = v; }
  int Left() const { return fleft; }
  void SetLeft(int v) { fleft = v; }
  const String& FileName() const { return FFileName; }

  // Reads the three values, the current ones as defaults. A remembered 640 becomes 800 on
  // Windows XP and later, and is written back at once.
  void Get();
  // Writes the three values. A width that is none of 640, 800, 1024 and 1280 and not above 1280
  // (-1 among them) is written as 800 on a screen of at most 1280 x 1024 pixels. A file that
  // can't be written is left as it was.
  void Put();

  // The file of the running program: its folder and name without extension, then "_ss.ini".
  static String FileNameOfProgram();

private:
  String FFileName;
  int fwidth = -1;  // -1: none remembered
  int ftop = 0;
  int fleft = 0;
};

// The process-wide memory while any base form exists (nullptr otherwise).
TssFormSizeMem* FormSizeMem();
// Makes it when there is none; true when this call made it.
bool CreateFormSizeMem();
// Frees it, which writes its file.
void FreeFormSizeMem();

}  // namespace wz
