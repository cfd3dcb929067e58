#pragma once
// Requests to the vault and its replies as JSON texts.
//
// A request is one JSON object in compact form, members in a fixed order; the context object has
// "AoCode", "CcCode", "OrganizationCode", "SystemId", "LocalStoreDirectoryPath", all strings.
// A reply of Inquire is {"IndividualNumbers": [{"KeyGuid": ..., "Value": ...}, ...]}.
#include <memory>
#include <vector>

#include "records/personal_number/vor_system_data_info.h"

namespace wz {

// The converter interface; every conversion of this class raises, only a derived one converts.
class TIndividualNumberStorageConverter {
public:
  virtual ~TIndividualNumberStorageConverter() = default;

  // {"VorSystemDataInfo": context}
  virtual String Serialize(const TVorSystemDataInfo& vorSystemDataInfo);
  // {"VorSystemDataInfo": context, "CooperatesYkl": true|false}
  virtual String Serialize(const TVorSystemDataInfo& vorSystemDataInfo, bool cooperatesYkl);
  // {"VorSystemDataInfo": context, "KeyGuids": [...]}
  virtual String Serialize(const TVorSystemDataInfo& vorSystemDataInfo, const std::vector<String>& keyGuids);
  // {"VorSystemDataInfo": context, "IndividualNumbers": [{"KeyGuid", "Value"}, ...]}
  virtual String Serialize(const TVorSystemDataInfo& vorSystemDataInfo,
                           const TIndividualNumberArray& individualNumbers);
  // {"BeforeVorSystemDataInfo": context, "AfterVorSystemDataInfo": context}
  virtual String Serialize(const TVorSystemDataInfo& beforeVorSystemDataInfo,
                           const TVorSystemDataInfo& afterVorSystemDataInfo);
  virtual TIndividualNumberArray Deserialize(const String& serializedIndividualNumbers);
};

class TIndividualNumberStorageJsonConverter : public TIndividualNumberStorageConverter {
public:
  String Serialize(const TVorSystemDataInfo& vorSystemDataInfo) override;
  String Serialize(const TVorSystemDataInfo& vorSystemDataInfo, bool cooperatesYkl) override;
  String Serialize(const TVorSystemDataInfo& vorSystemDataInfo, const std::vector<String>& keyGuids) override;
  String Serialize(const TVorSystemDataInfo& vorSystemDataInfo,
                   const TIndividualNumberArray& individualNumbers) override;
  String Serialize(const TVorSystemDataInfo& beforeVorSystemDataInfo,
                   const TVorSystemDataInfo& afterVorSystemDataInfo) override;
  // No JSON, or no "IndividualNumbers", gives an empty array. A reply that is JSON but not an
  // object, or an entry that is not an object with "KeyGuid" and "Value", raises Exception.
  TIndividualNumberArray Deserialize(const String& serializedIndividualNumbers) override;
};

class TIndividualNumberStorageConverterFactory {
public:
  static std::unique_ptr<TIndividualNumberStorageConverter> CreateConverter();
};

}  // namespace wz
