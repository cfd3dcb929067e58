#pragma once
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "ui/controls/ss_label.h"
#include "ui/dialogs/aa_msg_bar.h"
#include "ui/forms/main_form_base.h"

namespace wz {

enum class TShowPosition : uint8_t {
  Center,
  LeftTop,
  LeftCenter,
  LeftBottom,
  CenterTop,
  CenterBottom,
  RightTop,
  RightCenter,
  RightBottom,
  Custom
};

class TScaleCtrl;

// The base of the library's own dialogs: placed against the owning form (or DialogBaseForm) by
// ShowPosition, Enter and F1 move the focus forward and back, Execute shows it modally with the
// buttons of an owning dialog of the family disabled meanwhile, and the message calls show the
// library's message box. It opens at the zoom of the suite's forms; grids, one-pixel lines and
// tab sizes keep their proportions through a zoom.
class TfmiWzWinBase : public TssDlgFmBase {
  WZ_CLASS(TfmiWzWinBase, TssDlgFmBase)
public:
  // The base by itself, created at once.
  explicit TfmiWzWinBase(TComponent* AOwner);
  ~TfmiWzWinBase() override;

  bool IsAlt = false;
  TShowPosition ShowPosition = TShowPosition::Center;

  virtual void BeforeShowDialog() {}
  // The screen's active-control watch while Execute runs; nothing here.
  virtual void ActiveControlChanged(TObject*) {}
  virtual bool CanExecute() { return true; }
  virtual void ShowMsg(const String& Title, const String& Msg);
  virtual void ShowErrMsg(const String& Title, const String& Msg, int ErrCode);
  virtual void ShowInfoMsg(const String& Title, const String& Msg);
  // The index of the button that closed the box; -1 when it was closed otherwise.
  virtual int ShowWarnQuery(const String& Title, const String& Msg, int DefaultPos,
                            std::initializer_list<String> Buttons);
  virtual int ShowConfirmQuery(const String& Title, const String& Msg, int DefaultPos,
                               std::initializer_list<String> Buttons);
  virtual void KeyDownHook(TObject*, uint16_t&, TShiftState) {}
  // Called at the end of ChangeSize.
  virtual void AfterChangeSize() {}
  virtual TModalResult Execute();
  // Called on the owning dialog while a child dialog of the family runs, and after it.
  virtual void IntMsgVisibleFalse() {}
  virtual void IntMsgVisibleRevert() {}

  void FocusNext();
  void FocusPrev();

  // Records the proportions the zoom does not keep, zooms, and puts them back.
  void ChangeSize(int NewWidth) override;
  TScaleCtrl* Scale() const { return FScale.get(); }

  TssLabel* lblDammy;
  TaaMessageBar* mbarGuide;

protected:
  // For a derived dialog: it adds its controls and then calls AfterConstruction().
  struct TDeferCreate {};
  TfmiWzWinBase(TComponent* AOwner, TDeferCreate);
  // Run by DoCreate (the form's OnCreate), before the form takes the zoom of the process; a
  // derived form calls the base's first.
  virtual void FormCreate();
  void DoShow() override;
  void WndProc(TMessage& Message) override;

private:
  void BuildControls();
  // The numeric edits' range from their digit counts.
  void SetEditLimits();
  // Controls lying on a tab sheet with the parent's colour take the page control's.
  void AdoptTabSheetColors();
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void DisableOwnerButtons(TfmiWzWinBase& Owner);
  void RestoreOwnerButtons(TfmiWzWinBase& Owner);

  bool FFocusCtrl = true;  // Enter and F1 move the focus
  // While a child dialog of the family runs: each button of this form with its former Enabled.
  std::vector<std::pair<TControl*, bool>> FBtnList;
  bool FBtnListMade = false;
  std::unique_ptr<TScaleCtrl> FScale;

protected:
  // The screen's active-control watch that Execute put aside, while it runs.
  TNotifyEvent FSVOnActCtrlChange;
};

// The form the family's dialogs place themselves against when they have no owner; the library's
// calls that show a message box from outside any dialog set it for the time of the call.
extern TCustomForm* DialogBaseForm;
// A wait window of the family a caller may keep here (under a wait cursor).
extern TCustomForm* WaitForm;
// Closes and releases the wait window, repaints its owner form at once and gives the screen its
// default cursor back; nothing without one.
void CloseWaitForm();

}  // namespace wz
