#pragma once
#include <memory>

#include "platform/rtl/string_list.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/label.h"
#include "platform/vcl/persistent.h"

namespace wz {

class TssLabel;

// How a label spreads its characters: with SelfPitch the pitch follows the label's width so that
// the caption fills it.
class TssAlignmentOptions : public TPersistent {
  WZ_CLASS(TssAlignmentOptions, TPersistent)
public:
  explicit TssAlignmentOptions(TObject* AOwner) : FOwner(AOwner) {}

  // Another options object copies its SelfPitch (through SetSelfPitch, so the owner recomputes).
  virtual void Assign(const TObject* Source);
  bool SelfPitch() const { return FSelfPitch; }
  // Switching it on gives the owner the computed pitch; switching it off keeps the last pitch.
  virtual void SetSelfPitch(bool Value);
  bool ReadProperty(const String& Name, const TPropValue& Value) override;

protected:
  // SelfPitch, when it is not the default.
  void WritePublished(TPropertyWriter& Writer) const override;

private:
  bool FSelfPitch = false;
  TObject* FOwner;  // the label; not owned
};

// The in-house label: a label that can put Pitch extra pixels between the characters of its
// caption, or spread them evenly over its width (AlignmentOptions.SelfPitch). It draws its text
// itself, character by character where spacing is involved, and sizes itself (AutoSize) by the
// same measurements. Characters are code points: a surrogate pair counts as one.
class TssLabel : public TLabel {
  WZ_CLASS(TssLabel, TLabel)
public:
  explicit TssLabel(TComponent* AOwner);
  ~TssLabel() override;

  // With SelfPitch on, recomputed from the width and the caption at every read.
  int Pitch();
  virtual void SetPitch(int Value);
  TssAlignmentOptions& AlignmentOptions() { return *FAlignmentOptions; }
  const TssAlignmentOptions& AlignmentOptions() const { return *FAlignmentOptions; }
  void SetAlignmentOptions(const TssAlignmentOptions& Value) { FAlignmentOptions->Assign(&Value); }
  bool WordWrap() const { return TCustomLabel::WordWrap; }
  void SetWordWrap(bool Value);
  // In even spreading, True keeps the text at the top whatever Layout says.
  bool OldStyle() const { return FOldStyle; }
  void SetOldStyle(bool Value);
  bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool Value);

  // The caption's lines as written: CR LF, CR and LF each end a line, empty lines included.
  virtual void GetCaptionLines(TStringList& Lines);
  // The lines pitched drawing shows in Rect: the caption's non-empty lines, broken between
  // characters to fit the width when WordWrap is on.
  virtual void LayoutLines(TStringList& Lines, const TRect& Rect);

  void Loaded() override;
  void WndProc(TMessage& Message) override;

  // The pitch that makes the caption fill the width; 0 for fewer than two characters or a
  // caption wider than the label.
  int CalcSelfPitch();

protected:
  void Paint() override;
  // Draws (or with DT_CALCRECT measures into Rect) the caption with the pitch; disabled labels
  // twice, offset, in highlight and shadow.
  void DoDrawText(TRect& Rect, uint32_t Flags);
  // Resizes the label to its text when AutoSize is on; the right edge stays for right alignment.
  void AdjustBounds();

private:
  // The canvas with the label's font, its current text colour kept.
  TCanvas& TextCanvas();
  int DrawPitchText(HDC DC, const String& Text, TRect& Rect, uint32_t Flags);
  int DrawEvenlySpread(HDC DC, const TRect& Rect, uint32_t Flags, int Pitch, int Spare);
  int DrawPitchLines(HDC DC, TRect& Rect, uint32_t Flags);
  int LineStartX(const TRect& Rect, int Width, int Pitch) const;
  void AddWrappedLine(TStringList& Lines, const String& Piece, const TRect& Rect, int Pitch);

  bool FOldStyle = false;
  int FPitch = 0;  // with SelfPitch the last computed value
  std::unique_ptr<TssAlignmentOptions> FAlignmentOptions;
  bool FisAboveXP;  // taken once at creation
  bool FAutoSize = true;
};

}  // namespace wz
