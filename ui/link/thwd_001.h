#pragma once
#include <map>
#include <vector>

#include "platform/vcl/grid_types.h"
#include "ui/forms/large_caption.h"
#include "ui/grids/data/db_grid_types.h"
#include "ui/link/thwd_frm.h"

namespace wz {

class TMenuItem;
class TssButton;
class TssColumn;
class TssDBGrid;
class TssPanel;
class TssStringGrid;

// The base form of the link system's screens (form resource "TFMTHWD_001": 800 x 600, 16-pixel
// "ＭＳ ゴシック", KeyPreview). Its zoom, font and tab colour come from "KDN.INI" (TKdnSettings);
// when it shows, the form is scaled from the zoom it is laid out for to the one set there, grid
// columns and row heights with it, while controls one pixel thick stay so. It extends the draw
// and column-move events of its string grids, disables the buttons of the screen that opened it
// while it runs modally, offers a window menu of the open screens and draws a larger caption on
// classic window frames.
//
// A derived screen builds its controls in its constructor and then calls AfterConstruction(),
// which runs FormCreate (the resource's OnCreate).
class TFMTHWD_001 : public TFMTHWD_FRM {
  WZ_CLASS(TFMTHWD_001, TFMTHWD_FRM)
public:
  explicit TFMTHWD_001(TComponent* AOwner);
  ~TFMTHWD_001() override;

  // Set before AfterConstruction: no pre-scale of 810 on Windows Vista or later.
  bool Is_NormalScale() const { return FIs_NormalScale; }
  void SetIs_NormalScale(bool v) { FIs_NormalScale = v; }
  uint16_t LastKey() const { return FLastKey; }
  void SetLastKey(uint16_t v) { FLastKey = v; }
  bool IsShowModal() const { return FIsShowModal; }
  bool NoGridDraw() const { return FNoGridDraw; }
  void SetNoGridDraw(bool v) { FNoGridDraw = v; }
  const String& MenuString() const { return FMenuString; }
  void SetMenuString(const String& v) { FMenuString = v; }
  bool ScaleChanged() const { return FScaleChanged; }
  // The zoom read at the last show.
  int FormSize() const { return Scale_AfChg; }
  // The zoom the form is laid out for now.
  int LayoutScale() const { return Scale_BfChg; }
  TNotifyEvent OnExitForm;
  TNotifyEvent OnOrgActivate;

  using TFMTHWD_FRM::Show;
  void Show();
  TModalResult ShowModal() override;

  // The screens of the family lay out their control and function-key buttons in these.
  virtual void ClearControlButtons() {}
  virtual void ClearFunctionButtons() {}
  virtual void SetControlButton(int /*No*/, int /*MsgID*/) {}
  virtual void SetFunctionButton(int /*No*/, int /*MsgID*/) {}
  // False: every enabled button of the form is disabled and listed (earlier lists forgotten),
  // the focused one remembered; True: the listed buttons are enabled again and the remembered one
  // gets the focus back.
  virtual void ChangeButtons(bool Value);

  // The focus may leave the current control: it is moved away and back.
  bool CanChangeFocus();
  // Drops the keys and mouse clicks queued for the form's windows.
  void ClearKeyMessage();
  // Sends Key down and up to AControl without the form's own key handlers hearing of it.
  void SendKey(TWinControl* AControl, uint16_t Key, TShiftState Shift);
  // A click in a title row of a string grid that is neither sizing a column nor ending a move.
  // Reads and clears the column-moved flag.
  bool IsTitleClick(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // A title click of a data grid: no column was moved. Reads and clears the column-moved flag.
  bool IsDBTitleClick(TssColumn* Column);
  // Page and tab controls, and their children that had the control's colour, take AColor.
  void SetTabColor(TColor AColor);
  void SetChildColor(TWinControl* AControl, TColor OldColor, TColor NewColor);
  void DoExitForm();
  // Writes the zoom to "KDN.INI" and shows every visible screen of the family again (last first),
  // which applies it.
  void WinSizeChg(int Scale_AfChg);
  // One checked-when-own item per visible screen of the family, in the screen's order; the item
  // is disabled while this form is modal.
  void MakeWindowMenu(TMenuItem* AMenu);
  void MenuWindowClick(TObject* Sender);

  void WndProc(TMessage& Message) override;

  // The resource's handlers (bound by name from the form resource).
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormActivate(TObject* /*Sender*/) {}
  void FormDeactivate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormCloseQuery(TObject* /*Sender*/, bool& CanClose) { CanClose = true; }
  void FormDestroy(TObject* Sender);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void FormKeyPress(TObject* /*Sender*/, char16_t& /*Key*/) {}

  // The visible screens of the family, in the screen's order.
  static std::vector<TFMTHWD_001*> VisibleScreens();
  // The caption of the button Escape presses.
  static String CancelButtonCaption();

protected:
  String GetText() const override;
  void SetTextCore(const String& v) override;
  // Called on WM_USER + 1.
  TNotifyEvent FAfterExecute;

private:
  struct GridEventRec {
    TMovedEvent OnColumnMoved;
    TDrawCellEvent OnDrawCell;              // string grids
    TDrawColumnCellEvent OnDrawColumnCell;  // data grids
  };
  void ChainGridEvents(TssStringGrid* Grid);
  void ChainGridEvents(TssDBGrid* Grid);
  void DBGridDrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol, TssColumn* Column, TGridDrawState State);
  void GridColumnMoved(TObject* Sender, int FromIndex, int ToIndex);
  void StringGridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
  void OwnActivate(TObject* Sender);
  void ApplyZoom();
  bool IsLargeCaptionActive() const { return TLargeCaption::SystemAllows(); }

  int Scale_BfChg = 800;
  int Scale_AfChg = 800;
  int PPI_BfChg = 96, PPI_AfChg = 96;
  std::vector<TControl*> SaveVertLines, SaveHorzLines;  // controls 1 pixel high, 1 pixel wide
  bool FIs_NormalScale = false;
  uint16_t FLastKey = 0;
  TKeyPressEvent SVOnKeyPress;  // the form's key handlers while SendKey runs
  TKeyEvent SVOnKeyDown;
  bool FKeysSaved = false;
  TNotifyEvent SVActivate;                      // the resource's OnActivate
  std::map<TObject*, GridEventRec> GridEvents;  // the handlers each string grid had before
  bool FIsColumnMoved = false;
  bool FIsShowModal = false;
  std::vector<TControl*> SaveEnableButtons;  // disabled while a modal child runs
  TWinControl* SaveActiveButton = nullptr;
  bool FOwnerButtonsDisabled = false;  // this modal form disabled its owner's buttons
  bool FNoGridDraw = false;
  String FMenuString;
  bool FScaleChanged = false;
  bool FTrackFocus = false;  // active: a focus change clears LastKey
  TssPanel* DummyPanel = nullptr;
  bool FIsActivated = false;
  int FOrgHeight = 0, FOrgWidth = 0;  // outer size before the zoom at show time
  TLargeCaption FLargeCaption;
};

}  // namespace wz
