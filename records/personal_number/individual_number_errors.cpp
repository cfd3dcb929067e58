#include "records/personal_number/individual_number_errors.h"

#include "platform/rtl/format.h"

namespace wz {

String MessageOfErrorCode(int32_t errorCode) {
  switch (errorCode % 1000) {
    case 831:  // the office's numbers have not been moved from the data centre to this PC
      return Format(u"ＢＲＡＱから当パソコンに個人番号を移動していないため、%s個人番号の入力・閲覧等は行えません。",
                    String(u"\r\n"));
    case 931:  // the vault could not reach the data centre
      return Format(u"個人番号の取得または更新に失敗しました。(%d)%sネットワークの接続状況などをご確認ください。",
                    errorCode, String(u"\r\n"));
    default: return Format(u"個人番号の取得または更新に失敗しました。(%d)", errorCode);
  }
}

EIndividualNumberStorageException::EIndividualNumberStorageException(int errorCode)
    : Exception(MessageOfErrorCode(errorCode), errorCode) {}

EIndividualNumberStorageException::EIndividualNumberStorageException(int errorCode, String errorMessage)
    : Exception(std::move(errorMessage), errorCode) {}

}  // namespace wz
