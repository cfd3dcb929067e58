/*
 * Answers window metric queries from fixed tables and the screen data in the OS profile. For a
 * look other than Windows10, a first table gives the values that differ; an index it lacks falls
 * through to the second table, which serves both looks.
 */
#include "platform/vcl/system_metrics.h"

#include "platform/win/os_profile.h"

namespace wz {

// Windows 10 at 96 dpi, or the classic look of Windows 7 and 2000 (smaller captions, no padded
// border); the screen comes from the profile.
bool NewStyleControls() { return OsProfile::Get().MajorVersion >= 4; }

int GetSystemMetrics(int Index) {
  TOsProfile p = OsProfile::Get();
  if (p.WindowsLook != TOsProfile::Look::Windows10) {
    switch (Index) {
      case SM_CYCAPTION: return 19;
      case SM_CYSMCAPTION: return 15;
      case SM_CXSIZE:
      case SM_CYSIZE: return 18;
      case SM_CXSMSIZE:
      case SM_CYSMSIZE: return 15;
      case SM_CYMENU: return 19;
      case SM_CXVSCROLL:
      case SM_CYHSCROLL:
      case SM_CXHSCROLL: return 16;
      case SM_CXMIN: return 112;
      case SM_CYMIN: return 27;
      case SM_CXPADDEDBORDER: return 0;
      // Wider than the screen by the frame on both sides: 2 * (4 + 0 padding) = 8, against 2 * (4
      // + 4) = 16 in the second table.
      case SM_CXMAXIMIZED: return p.ScreenWidth + 8;
      case SM_CYMAXIMIZED: return p.ScreenHeight - p.TaskbarSize + 8;
      default: break;
    }
  }
  switch (Index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return p.ScreenWidth;
    case SM_CYSCREEN: return p.ScreenHeight;
    case SM_CYFULLSCREEN:
      // The caption is asked for by a nested call so that it fits the look: with a 1080 screen and
      // a 40 taskbar, 1080 - 40 - 23 = 1017, or 1021 with the classic 19. An auto-hidden taskbar
      // takes no room.
      return p.ScreenHeight - (p.TaskbarAutoHide ? 0 : p.TaskbarSize) - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME: return 3;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CYMENU: return 20;
    case SM_CXMIN: return 136;
    case SM_CYMIN: return 39;
    case SM_CXSIZE: return 36;
    case SM_CYSIZE: return 22;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 23;
    case SM_CXSMSIZE: return 22;
    case SM_CYSMSIZE: return 22;
    case SM_CXMAXIMIZED: return p.ScreenWidth + 16;
    case SM_CYMAXIMIZED: return p.ScreenHeight - (p.TaskbarAutoHide ? 0 : p.TaskbarSize) + 16;
    // SecondaryMonitors leaves out the primary screen, so it is added here.
    case SM_CMONITORS: return 1 + static_cast<int>(p.SecondaryMonitors.size());
    case SM_CXPADDEDBORDER: return 4;
    default: return 0;
  }
}

}  // namespace wz
