#pragma once
#include <utility>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/vcl/properties.h"

namespace wz {

// What a form file gets of an object's properties: name and value, in the order written.
class TPropertyWriter {
public:
  void Write(const String& Name, const TPropValue& Value) { FValues.emplace_back(Name, Value); }
  const std::vector<std::pair<String, TPropValue>>& Values() const { return FValues; }
  // The value written under that name (without case), or nullptr.
  const TPropValue* Find(std::u16string_view Name) const;

private:
  std::vector<std::pair<String, TPropValue>> FValues;
};

// An object streamed inside its owner's part of a form file (the platform's TPersistent): it
// writes the published properties its stored tests keep, then its extra ones, and takes each
// back by name.
class TPersistent : public TObject {
  WZ_CLASS(TPersistent, TObject)
public:
  void WriteProperties(TPropertyWriter& Writer) const {
    WritePublished(Writer);
    DefineProperties(Writer);
  }
  // False for a name the object does not know. Raises EReadError for a value of the wrong kind.
  virtual bool ReadProperty(const String& Name, const TPropValue& Value);

protected:
  // The published properties whose stored tests hold, base class first.
  virtual void WritePublished(TPropertyWriter&) const {}
  // The extra properties that are not published ones.
  virtual void DefineProperties(TPropertyWriter&) const {}
};

}  // namespace wz
