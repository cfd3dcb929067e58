#pragma once
// A table STAFF of 40 employees (CODE, NAME, KANA, SALARY) in a database file made for a page's
// picture, with a live query over it by code.
#include <memory>
#include <string>

#include "platform/data/connection.h"
#include "platform/data/data_source.h"
#include "platform/data/query.h"
#include "platform/vcl/component.h"
#include "platform/vcl/form.h"

namespace wz {

// The database and its query live as long as the owner (a page's form); the folder goes with them.
class TStaffTable : public TComponent {
public:
  explicit TStaffTable(TComponent* AOwner);
  ~TStaffTable() override;
  std::string Root;
  TFDConnection Connection;
  TFDQuery Query;
  TDataSource Source;
};

class TssDBGrid;

// A page's form (420 x 250 client pixels) with the staff table and a record-number grid over it,
// linked and not yet opened.
struct TStaffGridPage {
  std::unique_ptr<TForm> Form;
  TStaffTable* Data;  // made first, freed last
  TssDBGrid* Grid;
};
TStaffGridPage MakeStaffGridPage(const String& Caption);

}  // namespace wz
