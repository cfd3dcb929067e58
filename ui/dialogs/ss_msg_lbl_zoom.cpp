// What the form zoom engine does for message labels: the clip rectangle, line spacing and pitch
// follow the zoom and come back exactly at the design width, and the text is laid out once after
// the zoom instead of in every step.
#include <memory>

#include "platform/rtl/string_list.h"
#include "ui/dialogs/ss_msg_lbl.h"
#include "ui/forms/form_resize.h"

namespace wz {

namespace {

struct TssMsgLblInfo_ {
  int Pitch = 0;
  int lineSpacing = 0;
  TRect ClpRect;
  std::unique_ptr<TStringList> stlLine;  // the lines while the label is emptied for a zoom
  int iNo = 0;                           // the label's component index
  TssMessageLabel* Label = nullptr;
};

class TMessageLabelZoomPart : public TssZoomPart {
public:
  explicit TMessageLabelZoomPart(TssCustomResize& Engine) : fEngine(Engine) {}

  bool Record(TComponent* Component) override {
    auto* label = dynamic_cast<TssMessageLabel*>(Component);
    if (!label) return false;
    TssMsgLblInfo_ info;
    info.ClpRect = label->ClipRect().Rect();
    info.lineSpacing = label->LineSpacing();
    info.Pitch = label->Pitch();
    info.stlLine = std::make_unique<TStringList>();
    info.iNo = label->ComponentIndex();
    info.Label = label;
    fOrgMsgLblInfo.push_back(std::move(info));
    return true;
  }

  bool Scale(TComponent* Component, int Old, int New) override {
    TssMsgLblInfo_* info = Find(Component);
    if (!info) return false;
    TssMessageLabel& label = *info->Label;
    TssClipRect& clip = label.ClipRect();
    // One side at a time: the rectangle's own SetRect would end the label's update early.
    if (New == 800) {
      clip.SetLeft(info->ClpRect.Left);
      clip.SetRight(info->ClpRect.Right);
      clip.SetTop(info->ClpRect.Top);
      clip.SetBottom(info->ClpRect.Bottom);
      label.SetLineSpacing(info->lineSpacing);
      label.SetPitch(info->Pitch);
    } else {
      auto scaled = [New, Old](int v) { return static_cast<int>(int64_t{New} * v / Old); };
      clip.SetLeft(scaled(clip.Left()));
      clip.SetRight(scaled(clip.Right()));
      clip.SetTop(scaled(clip.Top()));
      clip.SetBottom(scaled(clip.Bottom()));
      label.SetLineSpacing(scaled(label.LineSpacing()));
      label.SetPitch(scaled(label.Pitch()));
    }
    return true;
  }

  void BeginZoom(bool WidthChanges) override {
    if (!WidthChanges) return;
    ForEachLabel([](TssMsgLblInfo_& info) {
      info.stlLine->Assign(info.Label->Lines().List());
      info.Label->Lines().Clear();
      info.Label->BeginUpdate();
    });
    fEmptied = true;
  }

  void EndZoom() override {
    if (!fEmptied) return;
    fEmptied = false;
    ForEachLabel([](TssMsgLblInfo_& info) {
      info.Label->EndUpdate();
      info.Label->Lines().Assign(*info.stlLine);
      info.stlLine->Clear();
    });
  }

private:
  TssMsgLblInfo_* Find(TComponent* Component) {
    for (TssMsgLblInfo_& info : fOrgMsgLblInfo)
      if (info.Label == Component) return &info;
    return nullptr;
  }
  // The labels still at their recorded place among the owner's components.
  template <class F>
  void ForEachLabel(F&& Do) {
    TComponent* owner = fEngine.OwnedComponent();
    for (TssMsgLblInfo_& info : fOrgMsgLblInfo)
      if (info.iNo < owner->ComponentCount() && owner->Components(info.iNo) == info.Label) Do(info);
  }

  TssCustomResize& fEngine;
  std::vector<TssMsgLblInfo_> fOrgMsgLblInfo;
  bool fEmptied = false;
};

const bool kRegistered = [] {
  RegisterZoomPart([](TssCustomResize& engine) { return std::make_unique<TMessageLabelZoomPart>(engine); });
  return true;
}();

}  // namespace

bool MessageLabelZoomRegistered() { return kRegistered; }

}  // namespace wz
