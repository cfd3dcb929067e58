#pragma once
#include <vector>

#include "platform/vcl/scrolling_win_control.h"
#include "platform/vcl/ui_driver.h"

namespace wz {

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderIcons = uint8_t;
inline constexpr TBorderIcons biSystemMenu = 1;
inline constexpr TBorderIcons biMinimize = 2;
inline constexpr TBorderIcons biMaximize = 4;
inline constexpr TBorderIcons biHelp = 8;
enum class TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// A top-level window with a caption and border, the active control that keeps the focus while
// the form is inactive, the dialog keys (Tab, arrows, Enter and Escape through the buttons) and
// the modal loop.
class TCustomForm : public TScrollingWinControl {
  WZ_CLASS(TCustomForm, TScrollingWinControl)
public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle v);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons v);
  TPosition Position = TPosition::poDesigned;
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState v);
  TFormStyle FormStyle = TFormStyle::fsNormal;
  bool KeyPreview = false;
  bool Scaled = true;
  int PixelsPerInch = 96;

  TWinControl* ActiveControl() const { return FActiveControl; }
  // Raises EInvalidOperation when the control can't take the focus.
  void SetActiveControl(TWinControl* Control);
  // While loading: the control that gets the focus when the form is shown, checked then.
  void SetActiveControlOnLoad(TWinControl* Control) { FActiveControl = Control; }
  // While loading, the client size waits for Loaded, when the border it depends on is known.
  void SetClientWidthOnLoad(int v);
  void SetClientHeightOnLoad(int v);
  void Loaded() override;
  // Scales the form and its controls by M / D (the form keeps its position, its client area
  // scales).
  void ScaleBy(int M, int D);
  void ChangeScale(int M, int D) override;
  bool Active() const { return FActive; }
  TModalResult ModalResult = mrNone;
  bool IsModal() const { return FModal; }

  // Shows the form and runs the modal loop until ModalResult is set (and the close is accepted) or
  // the application terminates; answers the result. Raises EInvalidOperation "Cannot make a
  // visible window modal" for a form already showing or modal.
  virtual TModalResult ShowModal();
  void Show();
  void Hide() { SetVisible(false); }
  // Asks CloseQuery, then OnClose; a modal form gets mrCancel and its loop does the asking.
  void Close();
  virtual bool CloseQuery();
  // Frees the form once the messages already queued are handled.
  void Release();

  // What a user of the form sees now: kind (class name), title, texts and the visible buttons in
  // creation order. ReportButtons gives those buttons in the same order.
  TDialogReport DialogReport() const;
  std::vector<TControl*> ReportButtons() const;
  // What a form adds to its report beyond its controls' texts (an error code it shows).
  virtual void CompleteDialogReport(TDialogReport&) const {}

  // Focus bookkeeping, called when a window of the form gets the focus: CM_EXIT to the controls
  // losing it, CM_ENTER to those gaining it. False when a handler moved the focus elsewhere.
  bool SetFocusedControl(TWinControl* Control);
  void FocusControl(TWinControl* Control);
  // Forgets Control (and what it contains) as active control; with Removing, the focus moves
  // to the form.
  void DefocusControl(TWinControl* Control, bool Removing);

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnResize;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  // The form's help handler while it is the active form (see TApplication::HelpCommand).
  THelpEvent OnHelp;

  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void SetVisible(bool v) override;
  // What the platform runs after the constructor: OnCreate (forms built by the form reader get it
  // after loading).
  void AfterConstruction() { DoCreate(); }
  static TRect TEST_SystemFrame(TFormBorderStyle Style) { return SystemFrame(Style); }

protected:
  friend class TWinControl;
  friend class TApplication;
  void CreateParams(TCreateParams& Params) override;
  // The frame and caption as WM_NCCALCSIZE answers them (the system's unless a style hook draws
  // the frame), and the scroll bars.
  TRect BorderWidths() override;
  void PaintNonClient(TCanvas& Canvas) override;
  // The system's frame and caption widths for a border style.
  static TRect SystemFrame(TFormBorderStyle Style);
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  virtual void Activate();
  virtual void Deactivate();
  virtual void DoCreate();
  virtual void DoDestroy();
  void BoundsChanged() override;
  // The size changed (OnResize).
  virtual void Resize();
  // The loop's end: CloseQuery and OnClose; a refusal sets ModalResult back to 0.
  void CloseModal();
  // For forms that run a modal loop of their own.
  void SetModalMark(bool On) { FModal = On; }

private:
  void SetActive(bool Value);
  void SetWindowFocus();
  void CMDialogKey(TMessage& Message);
  void WMHelp(TMessage& Message);
  void PlaceOnScreen();
  // Moves the window and tells it its size (WM_SIZE) even when the size stays.
  void SetBoundsSized(const TRect& Bounds);

  TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
  TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
  TWindowState FWindowState = TWindowState::wsNormal;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;  // the control that has the focus within the form
  bool FActive = false;
  bool FModal = false;
  bool FShown = false;                                // OnShow/placement done once
  int FLoadClientWidth = -1, FLoadClientHeight = -1;  // read from the form file, set in Loaded
  TRect FRestoreBounds;                               // the normal bounds while maximized
};

// The plain form the callers create.
class TForm : public TCustomForm {
  WZ_CLASS(TForm, TCustomForm)
public:
  using TCustomForm::TCustomForm;
};

}  // namespace wz
