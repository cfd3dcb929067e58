/*
 * Gives the data grids and their columns a shared vocabulary: two bit sets, small enumerations and
 * the signatures of the drawing and click events. Both sets are plain 16-bit integers, combined
 * with | and tested with &, so a new flag has to fit below 1 << 16. Column code tests the second
 * set to tell a value of its own from one it follows.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "platform/data/field.h"
#include "platform/vcl/grid_types.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

class TssColumn;

// The data grids' options as bits, in this order.
using TDBGridOptions = uint16_t;
inline constexpr TDBGridOptions dgEditing = 1 << 0;
inline constexpr TDBGridOptions dgAlwaysShowEditor = 1 << 1;
inline constexpr TDBGridOptions dgTitles = 1 << 2;
inline constexpr TDBGridOptions dgIndicator = 1 << 3;
inline constexpr TDBGridOptions dgColumnResize = 1 << 4;
inline constexpr TDBGridOptions dgColLines = 1 << 5;
inline constexpr TDBGridOptions dgRowLines = 1 << 6;
inline constexpr TDBGridOptions dgTabs = 1 << 7;
inline constexpr TDBGridOptions dgRowSelect = 1 << 8;
inline constexpr TDBGridOptions dgAlwaysShowSelection = 1 << 9;
inline constexpr TDBGridOptions dgConfirmDelete = 1 << 10;
inline constexpr TDBGridOptions dgCancelOnExit = 1 << 11;
inline constexpr TDBGridOptions dgMultiSelect = 1 << 12;
// Sets bits 0, 2 to 7, 10 and 11; the always-shown editor, row select, always-shown selection and
// multi-select (bits 1, 8, 9 and 12) start off. Giving an option another bit changes what this
// number means.
inline constexpr TDBGridOptions kDefaultDBGridOptions = 0x0CFD;

// Which column values were assigned (the others follow the field's and the grid's).
using TColumnValues = uint16_t;
inline constexpr TColumnValues cvColor = 1 << 0;
inline constexpr TColumnValues cvWidth = 1 << 1;
inline constexpr TColumnValues cvFont = 1 << 2;
inline constexpr TColumnValues cvAlignment = 1 << 3;
inline constexpr TColumnValues cvReadOnly = 1 << 4;
// Bits 5 to 8 describe the title but live in the column's set; TColumnTitle::RestoreDefaults
// clears just these four.
inline constexpr TColumnValues cvTitleColor = 1 << 5;
inline constexpr TColumnValues cvTitleCaption = 1 << 6;
inline constexpr TColumnValues cvTitleAlignment = 1 << 7;
inline constexpr TColumnValues cvTitleFont = 1 << 8;
inline constexpr TColumnValues cvImeMode = 1 << 9;
inline constexpr TColumnValues cvImeName = 1 << 10;

enum class TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };
enum class TDBGridColumnsState { csDefault, csCustomized };

using TDrawDataCellEvent = std::function<void(TObject* Sender, const TRect& Rect, TField* Field, TGridDrawState State)>;
using TDrawColumnCellEvent =
    std::function<void(TObject* Sender, const TRect& Rect, int DataCol, TssColumn* Column, TGridDrawState State)>;
using TDBGridClickEvent = std::function<void(TssColumn* Column)>;

}  // namespace wz
