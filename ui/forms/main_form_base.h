#pragma once
#include "ui/forms/form_base.h"

namespace wz {

class TTimer;

// The base of main and modal working windows. ShowModalEx runs a modal loop of its own that
// keeps a finished form on screen for a short close delay (until another window takes the
// foreground or the delay runs out); a modal child carries its parent form along when moved or
// resized; the form remembers its own normal size and maximized state.
class TssMainFmBase : public TssFormFmBase {
  WZ_CLASS(TssMainFmBase, TssFormFmBase)
public:
  explicit TssMainFmBase(TComponent* AOwner);
  ~TssMainFmBase() override;

  bool OldStyle() const { return fOldStyle; }
  void SetOldStyle(bool v) { fOldStyle = v; }
  bool ParentFormVisible() const { return fParentFormVisible; }
  void SetParentFormVisible(bool v) { fParentFormVisible = v; }
  bool IdfMainBase() const { return fIdfMainBase; }
  uint32_t CloseDelay() const { return FCloseDelay; }
  void SetCloseDelay(uint32_t v) { FCloseDelay = v; }
  bool FollowChildSizeOnShowModalEx() const { return fFollowChildSizeOnShowModalEx; }
  void SetFollowChildSizeOnShowModalEx(bool v) { fFollowChildSizeOnShowModalEx = v; }
  TTimer* CloseTimer() const { return Timer; }

  // Destroys the form (REQUIRES: made with new), unless its close delay runs: then the timer
  // destroys it when it hides it. With a close delay of 0 it goes at once.
  void Free();

  void ChangeSize(int NewWidth) override;
  void MoveToShowPos(int ATop, int ALeft) override;
  int ShowModalEx(int ATop, int ALeft) override;
  void WndProc(TMessage& Message) override;

  // Ticks of the close-delay timer; the interval of 150 ms with a delay of 500 ms hides a form
  // that keeps the foreground at the fourth tick.
  static constexpr uint32_t kTimerInterval = 150;

protected:
  void DoCreate() override;
  void Activate() override;
  void BoundsChanged() override;

private:
  int DoShowModal();
  void CloseModalChecked();
  void StartCloseDelay();
  void CloseTimerTick();
  void EndModalMark();
  // The parent follows only for a form shown through ShowEx / ShowModalEx, not while moving.
  TCustomForm* FollowedParent();
  void CloseMessage(TMessage& Message);

  TTimer* Timer = nullptr;  // owned by the form (as a component)
  uint32_t TimerCount = 0;
  uint32_t FCloseDelay = 0;
  HWND ActiveWindow = 0;
  TCursor SaveCursor = crDefault;  // the screen's cursor before the modal loop
  bool bDestroy = false;
  int fSaveWidth = 0, fSaveHeight = 0;
  bool fParentFormVisible = false;
  bool fOldStyle = false;
  bool fNeedActivate = false;  // false: activation messages are dropped
  bool fBeforeMaximized = false;
  bool fInResize = false;  // a child form is resizing this one
  bool fNeedSaveSize = true;
  bool fIdfMainBase = true;
  bool fFollowChildSizeOnShowModalEx = false;
  bool fModalMarked = false;  // the loop's modal mark is still on
};

// The base of dialogs: takes the process zoom width when it is created.
class TssDlgFmBase : public TssFormFmBase {
  WZ_CLASS(TssDlgFmBase, TssFormFmBase)
public:
  using TssFormFmBase::TssFormFmBase;
  bool IdfDlgBase() const { return fIdfDlgBase; }

protected:
  void DoCreate() override;

private:
  bool fIdfDlgBase = false;
};

}  // namespace wz
