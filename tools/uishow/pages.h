#pragma once
#include <memory>

#include "platform/vcl/form.h"

namespace wz {

// The pages uishow draws, each a sample form made by its own file; main.cpp lists them.
std::unique_ptr<TForm> MakeSamplePage();
std::unique_ptr<TForm> MakeEditsPage();
std::unique_ptr<TForm> MakeZoomPage();
std::unique_ptr<TForm> MakeControlsPage();
std::unique_ptr<TForm> MakeGridsPage();
std::unique_ptr<TForm> MakeDbGridPage();
std::unique_ptr<TForm> MakeMsgDlgPage();
std::unique_ptr<TForm> MakeLinkPage();
std::unique_ptr<TForm> MakeScrollPage();

}  // namespace wz
