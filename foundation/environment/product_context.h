#pragma once
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

// The installed edition of the suite and the facts of the environment that follow from it.
//
// The edition kind (0 to 18) comes from the shared block "WZGCOM_SHAREMEM" that the suite's
// launcher writes; it is read once per process. Functions without a kind argument answer for the
// installed edition; the forms with a kind answer for that kind (any byte is accepted; kinds
// outside the tables answer as kind 0 does).

inline constexpr uint8_t kEditionKindNotRead = 19;

// Unit start-up: forgets the cached edition kind and terminal-server flag.
void InitProductContext();

uint8_t GetEditionKind();
// 19 when the block carries no marker. A lock not obtained in 1000 ms raises "Not Ready".
uint8_t ReadEditionKind();

// The system kind: 0-1 give 0, 2 gives 1, 3-10 give 2, 11-13 give 3, 14-16 give 4, 17-18 give 5.
uint8_t GetEditionGroup();
uint8_t GetEditionGroup(uint8_t kind);

bool IsSqlServerEdition();
bool IsSqlServerEdition(uint8_t kind);
bool IsCloudEdition();
bool IsCloudEdition(uint8_t kind);
bool IsStandAloneEdition();
bool IsStandAloneEdition(uint8_t kind);
bool IsPartnerEdition();
bool IsPartnerEdition(uint8_t kind);
bool IsWz4Edition();
bool IsWz4Edition(uint8_t kind);
// Kinds 11 to 13 with "WzProgID.inf" of the host program naming "OTLVWZ"; read on every call.
bool IsSoleProprietorEdition(uint8_t kind);

String GetEditionCode();
String GetEditionCode(uint8_t kind);
String GetProductName();
String GetProductName(uint8_t kind);
String GetEditionName();
String GetEditionName(uint8_t kind);
String GetProductTitle();
String GetProductTitle(uint8_t kind);

enum class TPNoOperationType : uint8_t { pnotNone, pnotReference, pnotRegistUpdate, pnotDelete, pnotOutput };
String GetPNoOperationName(TPNoOperationType op);

// Environment.
bool IsTerminalServerMode();  // cached after the first call
String GetClientComputerName();
String GetNameFirstPart(const String& s);   // display columns 1 to 10
String GetNameSecondPart(const String& s);  // display columns 11 on
bool IsJimusyoPC();
String GetCareDeskExePath(const String& programID, uint8_t kind);
bool IsCareDeskAvailable(uint8_t editionKind, int32_t officeCode, bool skipOfficeTest);
String GetCompanyDBFileName(int16_t companyNo);
bool IsJtpStart();

// Time-stamped identifiers in base 36. IntToBase36 raises ERangeError outside 0 to 1679615.
String IntToBase36(int32_t n);
String MakeTimeStampID(int32_t n);
String MakeTimeStampID2(int32_t a, int32_t b);

}  // namespace wz
