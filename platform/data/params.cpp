/*
 * Turns SQL with ":name" marks into text with "?" places and supplies the values for those places.
 * ParseSqlParams lists one name per place, Assign maps such a list onto one item per distinct
 * name, and Bind reads the values back in place order. The item list, the upper-cased name index
 * and the place list refer to each other by position, so they must change together.
 */
#include "platform/data/params.h"

#include <cmath>

#include "platform/data/database_error.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/string_utils.h"

namespace wz {

void TFDParam::Set(Variant v, TFieldType t) {
  FValue = std::move(v);
  FDataType = t;
  FAssigned = true;
}

void TFDParam::SetValue(const Variant& v) {
  FValue = v;
  FAssigned = true;
}

// The emptied value still counts as assigned, so Bind passes it on instead of raising.
void TFDParam::Clear() {
  FValue = Variant();
  FAssigned = true;
}

// Reads 64 bits first so that a value such as 2147483648 raises instead of wrapping in the cast.
int32_t TFDParam::AsInteger() const {
  int64_t v = FValue.AsInt64();
  if (v < INT32_MIN || v > INT32_MAX) throw ERangeError(u"Range check error");
  return static_cast<int32_t>(v);
}

void TFDParam::SetAsDate(TDateTime v) { Set(Variant::FromDateTime(std::floor(v)), ftDate); }

TFDParam& TFDParams::Items(int index) {
  if (index < 0 || index >= Count())
    throw EListError(u"List index out of bounds (" + AsciiToString(std::to_string(index)) + u")");
  return *FItems[index];
}

TFDParam* TFDParams::FindParam(const String& name) {
  auto it = FIndex.find(UpperCase(name));
  return it == FIndex.end() ? nullptr : FItems[it->second].get();
}

TFDParam& TFDParams::ParamByName(const String& name) {
  if (TFDParam* p = FindParam(name)) return *p;
  throw EDatabaseError(u"Parameter '" + name + u"' not found");
}

void TFDParams::Clear() {
  FItems.clear();
  FPlaces.clear();
  FIndex.clear();
}

// A new item gets no place, so Bind leaves it out until Assign lists its name.
TFDParam& TFDParams::Add(const String& name) {
  if (TFDParam* p = FindParam(name)) return *p;
  FIndex[UpperCase(name)] = Count();
  FItems.push_back(std::make_unique<TFDParam>(name));
  return *FItems.back();
}

std::vector<Variant> TFDParams::Bind() const {
  std::vector<Variant> out;
  out.reserve(FPlaces.size());
  for (int i : FPlaces) {
    const TFDParam& p = *FItems[i];
    if (!p.Assigned()) throw EDatabaseError(u"Parameter '" + p.Name() + u"' has no value");
    out.push_back(p.Value());
  }
  return out;
}

// Names match without regard to case: places a, b, A give two items and FPlaces 0, 1, 0. Items
// whose names recur keep their value and address; the rest are destroyed, which ends any reference
// to them.
void TFDParams::Assign(const std::vector<String>& places) {
  std::vector<std::unique_ptr<TFDParam>> old = std::move(FItems);
  std::unordered_map<String, int> oldIndex = std::move(FIndex);
  FItems.clear();
  FIndex.clear();
  FPlaces.clear();
  for (const String& name : places) {
    String key = UpperCase(name);
    auto it = FIndex.find(key);
    if (it == FIndex.end()) {
      auto was = oldIndex.find(key);
      // Each old item is moved at most once, as later repeats of the name are found in FIndex.
      std::unique_ptr<TFDParam> item =
          was != oldIndex.end() ? std::move(old[was->second]) : std::make_unique<TFDParam>(name);
      it = FIndex.emplace(key, Count()).first;
      FItems.push_back(std::move(item));
    }
    FPlaces.push_back(it->second);
  }
}

namespace {

bool IsNameChar(Char c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$' ||
         c > 0x7F;
}

}  // namespace

ParsedSql ParseSqlParams(const String& sql) {
  ParsedSql out;
  out.Text.reserve(sql.size());
  const size_t n = sql.size();
  size_t i = 0;
  while (i < n) {
    Char c = sql[i];
    if (c == u'\'' || c == u'"') {  // literal or quoted identifier, doubled quotes included
      size_t j = i + 1;
      while (j < n) {
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      // An unclosed quote takes the rest of the text.
      j = j < n ? j + 1 : n;
      out.Text.append(sql, i, j - i);
      i = j;
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      size_t j = sql.find(u'\n', i);
      j = j == String::npos ? n : j;
      out.Text.append(sql, i, j - i);
      i = j;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      size_t j = sql.find(u"*/", i + 2);
      j = j == String::npos ? n : j + 2;
      out.Text.append(sql, i, j - i);
      i = j;
    } else if (c == u':' && i + 1 < n && IsNameChar(sql[i + 1])) {
      size_t j = i + 1;
      while (j < n && IsNameChar(sql[j])) ++j;
      // The name keeps its case here; "x = :id" becomes "x = ?" with place "id".
      out.Places.push_back(sql.substr(i + 1, j - i - 1));
      out.Text.push_back(u'?');
      i = j;
    } else {
      out.Text.push_back(c);
      ++i;
    }
  }
  return out;
}

}  // namespace wz
