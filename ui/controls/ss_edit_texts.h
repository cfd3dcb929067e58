#pragma once

namespace wz {

// The edit's messages, as the library's string table holds them.
inline constexpr char16_t kOnlyNumbers[] = u"数値のみ有効です";
inline constexpr char16_t kOneOrMore[] = u"1以上をセットしてください";
inline constexpr char16_t kZeroOrMore[] = u"0以上をセットしてください";
inline constexpr char16_t kWrongDecimals[] = u"小数部の桁数が正しくありません";
inline constexpr char16_t kConvertFailed[] = u"変換エラー";
inline constexpr char16_t kTooFewDigits[] = u"桁数が足りない";

}  // namespace wz
