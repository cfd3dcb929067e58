#pragma once
#include <array>
#include <memory>

#include "platform/vcl/canvas.h"
#include "platform/vcl/image_list.h"

namespace wz {

// The five images of a data grid's indicator column, in this order.
enum class TIndicator { Current, Editing, Inserting, Selected, CurrentSelected };

using TIndicatorNames = std::array<const char16_t*, 5>;
// The bitmap resources of the base grid and of the record-number grid, in TIndicator order.
inline constexpr TIndicatorNames kBaseIndicatorNames = {u"DBGARROWEX", u"DBEDITEX", u"DBINSERTEX", u"DBMULTIDOTEX",
                                                        u"DBMULTIARROWEX"};
inline constexpr TIndicatorNames kOwnIndicatorNames = {u"SSDBGARROW", u"SSDBEDIT", u"SSDBINSERT", u"SSDBMULTIDOT",
                                                       u"SSDBMULTIARROW"};

// An indicator image list: the five bitmap resources of the library, white left out, the list
// sized to the first.
class IndicatorImages {
public:
  explicit IndicatorImages(const TIndicatorNames& Names);
  int Width() const { return FList->Width(); }
  int Height() const { return FList->Height(); }
  // Draws the image with its top-left at (X, Y), its left-out pixels in Background.
  void Draw(TCanvas& Canvas, int X, int Y, TIndicator Which, TColor Background) const;

private:
  std::unique_ptr<TImageList> FList;
};

}  // namespace wz
