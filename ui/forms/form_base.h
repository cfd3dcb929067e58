#pragma once
#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "platform/vcl/form.h"
#include "ui/forms/large_caption.h"

namespace wz {

class TssFormResize;

using TChangeSizeEvent = std::function<void(int FormWidth)>;
using TQueryEndSessionEvent = std::function<bool()>;
using THelpEvent = std::function<bool(uint16_t Command, intptr_t Data, bool& CallHelp)>;
using TShortCut = uint16_t;

// Where a position of ATop = kStayTop leaves a form: where it is.
inline constexpr int kStayTop = -10000;

// The base of the program's forms: a zoom engine of its own (forms are designed 800 pixels wide
// and zoomed to the width the form-size memory holds for the process), positions relative to a
// reference form in design pixels, centring that keeps negative coordinates, a first-show check
// that brings a form lying off every monitor back onto one, the all-minimize mode, a larger
// caption on classic Windows before 8, a form-wide clear key for the in-house edits, and care of
// the application window's system menu while a modal form is active.
//
// A derived form builds its controls in its constructor and then calls AfterConstruction(),
// which runs DoCreate (the zoom engine records the controls there).
class TssFormFmBase : public TForm {
  WZ_CLASS(TssFormFmBase, TForm)
public:
  explicit TssFormFmBase(TComponent* AOwner);
  ~TssFormFmBase() override;

  // The remembered Position mode; writing sets the platform's too.
  TPosition Position() const { return FBeforePosition; }
  void SetPosition(TPosition Value);
  bool AllMinimize() const { return fAllMinimize; }
  void SetAllMinimize(bool v) { fAllMinimize = v; }
  bool AutoGridScaled() const { return fAutoGridScaled; }
  void SetAutoGridScaled(bool v) { fAutoGridScaled = v; }
  bool LargeCaption() const { return fLargeCaption; }
  void SetLargeCaption(bool Value);
  TShortCut ClearKey() const { return GetClearKey(); }
  void SetClearKeyValue(TShortCut Value) { SetClearKey(Value); }
  bool AutoAdjustFormPos() const { return FAutoAdjustFormPos; }
  void SetAutoAdjustFormPos(bool v) { FAutoAdjustFormPos = v; }
  // The process zoom width (the form-size memory's Width).
  int NowFormWidth() const;
  TChangeSizeEvent OnChangeSize;
  TQueryEndSessionEvent OnEndSessionQuery;
  // What a form file assigns to OnHelp: it answers behind the form's help hook.
  void SetFormFileHelp(THelpEvent Value) { FOnHelp = std::move(Value); }

  TssFormResize* FormResize() const { return fFormResize.get(); }

  using TForm::Show;
  using TForm::ShowModal;
  // The remembered Position back, MoveToShowPos, then the platform's Show / ShowModal.
  void Show(int ATop, int ALeft);
  int ShowModal(int ATop, int ALeft);

  virtual void ApplicationRestore(TObject* Sender);
  virtual void MoveToShowPos(int ATop, int ALeft);
  virtual void MoveToRefPos(int ATop, int ALeft);
  virtual bool IsPropPublished(TComponent* AComponent, const String& APropName);
  virtual TShortCut GetClearKey() const { return FClearKey; }
  virtual void SetClearKey(TShortCut Value);
  virtual bool FormHelp(uint16_t Command, intptr_t Data, bool& CallHelp);
  virtual void ChangeSize(int NewWidth);
  virtual void ShowEx(int ATop, int ALeft);
  virtual int ShowModalEx(int ATop, int ALeft);
  // Design offsets from the reference form, zoomed: RefTop + zoomed ATop, RefLeft + zoomed ALeft.
  virtual void SetNewPosEx(int ATop, int ALeft);
  // The opposite of SetNewPosEx: the unzoomed offsets from the reference form.
  virtual void GetNowPosEx(int& ATop, int& ALeft);
  // Posts WM_CLOSE.
  virtual void CloseEx();
  // As SetNewPosEx, and the values become the design position.
  virtual void SetNewPos(int ATop, int ALeft);
  virtual void GetNowPos(int& ATop, int& ALeft);

  // Moves without letting the size change.
  void MoveForm(int ATop, int ALeft);
  // Top and Left from the form-size memory, when it exists.
  void ChangeTopLeft();
  // The memory read again and the form zoomed to its width (no OnChangeSize).
  void GetKakusyukuInfo();
  // The form's Top and Left into the memory, which is written.
  void PutKakusyukuInfo();
  // The first form of a process goes where the memory says, or to the screen's centre when the
  // memory holds no width.
  void PlaceFirstForm();

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void SetVisible(bool v) override;
  void WndProc(TMessage& Message) override;
  void Loaded() override;

  // The large caption is drawn by the form itself now.
  bool IsLargeCaptionActive() const;
  // The per-user switch HKCU\Software\VOR\Common\Linkora "DisableLargeCaption" = 1.
  static bool IsLargeCaptionDisabled() { return TLargeCaption::IsDisabled(); }

protected:
  void DoCreate() override;
  // AutoScroll back as the form was created, then OnResize.
  void Resize() override;
  void DoHide() override;
  void Activate() override;
  void Deactivate() override;
  String GetText() const override;
  void SetTextCore(const String& v) override;
  bool InExMethod() const { return fInExMethod; }
  void SetInExMethod(bool v) { fInExMethod = v; }
  bool MovingFlag() const { return FMovingFlag; }
  // The remembered Position put back into the platform's.
  void RestorePosition() { TCustomForm::Position = FBeforePosition; }

private:
  void ShowingChanged();
  void SysCommand(TMessage& Message);
  void TakeOutSysMenu();
  void PutBackSysMenu();
  bool Destroying() const { return IsDestroying(); }

  bool FFirstDisp = true;          // the first showing is still to come
  bool FInhibitDisp = false;       // SetBounds ignored while the platform places a centred form
  bool FAutoAdjustFormPos = true;  // run the monitor check at the first showing
  bool ftmpVisible = false;        // the main form's visibility while all-minimized
  TPosition FBeforePosition = TPosition::poDesigned;
  bool fDisableSysMenu = false;        // items of the application's system menu are taken out
  bool fDisableApplication = false;    // the application window was enabled by Activate
  std::array<uint32_t, 4> fSysMenu{};  // menu states of the items taken out; MF_STATE_ERROR: absent
  TLargeCaption fCaption;
  bool fLargeCaption = true;
  THelpEvent FOnHelp;  // the help handler the form had before the hook
  std::unique_ptr<TssFormResize> fFormResize;
  int fDsnTop = 0, fDsnLeft = 0;  // design position
  bool fOrgAutoScroll = false;    // AutoScroll at DoCreate
  bool fAllMinimize = true;
  bool FMovingFlag = false;  // false: size changes are refused
  bool fInExMethod = false;  // shown through ShowEx / ShowModalEx
  bool fAutoGridScaled = false;
  TShortCut FClearKey = 0;
  bool fCounted = false;  // DoCreate counted this form in FormCount
};

// Base forms that have passed DoCreate and are not yet destroyed.
int FormCount();

// The form the positions of AForm are relative to: an owning main base form, the reference form
// of an owning dialog base form, the application's main form when it is a main base form that
// shows, else the first visible form the application owns; nullptr when there is none.
TCustomForm* GetRefForm(TCustomForm* AForm);

}  // namespace wz
