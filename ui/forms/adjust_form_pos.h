#pragma once

namespace wz {

class TCustomForm;

// Brings a form that lies off every monitor back: unless maximized, or the 150-pixel square at
// its top-left or top-right corner has each corner on a monitor (edges included), the form is
// centred on the monitor of its reference form (the first holding that form's top-left, else
// top-right corner), or on the first monitor.
void AdjustFormPos(TCustomForm* AForm, TCustomForm* ARefForm);

}  // namespace wz
