/*
 * Round-trips collection properties and nested menu items through TFormReader and WriteComponent,
 * and checks the messages of malformed lists. A static initializer registers the accessors of the
 * band item and the strip, together with a factory for the strip, so the tests can name both in
 * form text. Read passes the text to the reader and then calls Finish, which has to come last
 * because component references are resolved after the text is in. The writer takes the same
 * registrations the other way, from objects back to text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/collection.h"
#include "platform/vcl/form.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_writer.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/property_registrar.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

class TBand;

// A band of a strip: a caption, a width and a menu, kept as a collection item.
class TBandItem : public TCollectionItem {
  WZ_CLASS(TBandItem, TCollectionItem)
public:
  String Caption;
  // Has to agree with the default registered for Width below. The second band of kStrip gives no
  // width, so it reads as 50 and must be written back without a Width line.
  int Width = 50;
  // Not owned: the form owns the menu, and the item just points at it.
  TPopupMenu* Menu = nullptr;
};

// Holds its items by unique_ptr, so a pointer returned by Add or Items stays valid while the
// vector grows, until Clear destroys the items.
class TBandList : public TCollection {
  WZ_CLASS(TBandList, TCollection)
public:
  int Count() const override { return static_cast<int>(FItems.size()); }
  TBandItem* Items(int Index) const override { return FItems.at(Index).get(); }
  TBandItem* Add() override { return FItems.emplace_back(std::make_unique<TBandItem>()).get(); }
  void Clear() override { FItems.clear(); }
  // Calls may nest, so a counter is kept and not a flag; a reader that opens a bracket without
  // closing it leaves the counter above zero.
  void BeginUpdate() override { ++Updates; }
  void EndUpdate() override { --Updates; }
  int Updates = 0;  // open update brackets

private:
  std::vector<std::unique_ptr<TBandItem>> FItems;
};

// A component whose bands a form file keeps.
class TBandStrip : public TComponent {
  WZ_CLASS(TBandStrip, TComponent)
public:
  using TComponent::TComponent;
  TBandList Bands;
};

// Initialized before main runs, so the registrations exist by the time a test reads a form. The
// bool merely gives the lambda a reason to run.
const bool kRegistered = [] {
  TPropRegistrar<TBandItem> item;
  item.Text(
      u"Caption", [](TBandItem* b, const String& v) { b->Caption = v; }, [](const TBandItem* b) { return b->Caption; });
  item.Int(
      u"Width", [](TBandItem* b, int v) { b->Width = v; }, [](const TBandItem* b) { return b->Width; });
  item.Default(u"Width", TPropValue::OfInt(50));
  // The cast yields null for a component that is not a TPopupMenu, so such a reference leaves Menu
  // empty.
  item.Component(
      u"Menu", [](TBandItem* b, TComponent* m) { b->Menu = dynamic_cast<TPopupMenu*>(m); },
      [](const TBandItem* b) -> TComponent* { return b->Menu; });
  TPropRegistrar<TBandStrip> strip;
  // There is no setter: the list is filled in place through this pointer. The getter receives a
  // const strip, hence the cast to reach a list that can be changed.
  strip.Collection(u"Bands", [](const TBandStrip* s) -> TCollection* { return &const_cast<TBandStrip*>(s)->Bands; });
  RegisterClass(TBandStrip::StaticClass(), [](TComponent* o) { return new TBandStrip(o); });
  return true;
}();

std::unique_ptr<TForm> Read(const std::string& text) {
  auto form = std::make_unique<TForm>(nullptr);
  TFormReader reader(form.get());
  reader.Read(FromUtf8(text));
  reader.Finish();
  return form;
}

using FormCollectionsTest = VclTest;

// Order and indentation matter, since the text from pmBand onwards is compared character by
// character with what the writer produces. ShortCut 16463 is 16384 + 79, that is scCtrl with the
// letter O.
const char kStrip[] = R"(object fmBands: TForm
  object pmBand: TPopupMenu
    object miOpen: TMenuItem
      Caption = '開く'
      ShortCut = 16463
      object miRecent: TMenuItem
        Caption = '最近'
        Checked = True
      end
    end
    object miLine: TMenuItem
      Caption = '-'
    end
    object miClose: TMenuItem
      Caption = '閉じる'
      Enabled = False
    end
  end
  object strip: TBandStrip
    Bands = <
      item
        Caption = 'one'
        Width = 80
        Menu = pmBand
      end
      item
        Caption = 'it''s'
      end>
  end
end
)";

TEST_F(FormCollectionsTest, ItemsAndMenuItemsAreReadAndWrittenBackAsTheyWere) {
  auto form = Read(kStrip);
  auto* strip = dynamic_cast<TBandStrip*>(form->FindComponent(u"strip"));
  auto* menu = dynamic_cast<TPopupMenu*>(form->FindComponent(u"pmBand"));
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(strip->Bands.Count(), 2);
  EXPECT_EQ(strip->Bands.Items(0)->Caption, u"one");
  EXPECT_EQ(strip->Bands.Items(0)->Width, 80);
  EXPECT_EQ(strip->Bands.Items(0)->Menu, menu) << "a reference inside an item is resolved after the file";
  EXPECT_EQ(strip->Bands.Items(1)->Caption, u"it's");
  EXPECT_EQ(strip->Bands.Items(1)->Width, 50);
  EXPECT_EQ(strip->Bands.Updates, 0) << "the list's update bracket is closed";

  ASSERT_EQ(menu->Items()->Count(), 3);
  TMenuItem* open = menu->Items()->Items(0);
  EXPECT_EQ(open, form->FindComponent(u"miOpen")) << "the form owns the items by name";
  EXPECT_EQ(open->ShortCut, scCtrl | 'O');
  ASSERT_EQ(open->Count(), 1);
  EXPECT_TRUE(open->Items(0)->Checked);
  EXPECT_TRUE(menu->Items()->Items(1)->IsLine());
  EXPECT_FALSE(menu->Items()->Items(2)->Enabled);

  // The form's own properties aside, the text is the file's.
  std::string written = ToUtf8(WriteComponent(form.get())), file = kStrip;
  // Both texts are cut at the first component. Should the writer lose pmBand, find returns npos
  // and substr throws, so the test still fails.
  EXPECT_EQ(written.substr(written.find("  object pmBand")), file.substr(file.find("  object pmBand")));
}

TEST_F(FormCollectionsTest, AnEmptyListIsWrittenAsAnglesAndReadingClearsTheItemsThereWere) {
  TForm form(nullptr);
  form.SetName(u"fmBands");
  // Owned by the form, which deletes it.
  auto* strip = new TBandStrip(&form);
  strip->SetName(u"strip");
  EXPECT_NE(WriteComponent(&form).find(u"    Bands = <>\n"), String::npos) << ToUtf8(WriteComponent(&form));
  strip->Bands.Add()->Caption = u"old";
  strip->Bands.Add()->Caption = u"older";
  TFormReader reader(&form);
  // The word inherited makes the reader look up the existing strip by name and fill that object,
  // which is why the pointer taken before the read is still the one to check. The two old bands
  // must be gone, leaving one and not three.
  reader.Read(u"inherited fmBands: TForm\n  inherited strip: TBandStrip\n    Bands = <\n      item\n        Caption = "
              u"'new'\n      end>\n  end\nend\n");
  reader.Finish();
  ASSERT_EQ(strip->Bands.Count(), 1);
  EXPECT_EQ(strip->Bands.Items(0)->Caption, u"new");
}

TEST_F(FormCollectionsTest, AMalformedItemFailsWithItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"object f: TForm\n  object s: TBandStrip\n    Bands = <\n      item\n        Wibble = 1\n      end>\n  end\nend\n",
       "line 5: Error reading s.Bands[0].Wibble: Property Wibble does not exist"},
      {"object f: TForm\n  object s: TBandStrip\n    Bands = <\n      item\n      end\n      item\n        Width = 'x'\n"
       "      end>\n  end\nend\n",
       "line 7: Error reading s.Bands[1].Width: Invalid property value"},
      {"object f: TForm\n  object s: TBandStrip\n    Bands = <\n      thing\n      end>\n  end\nend\n",
       "line 4: Error reading s.Bands: item was expected"},
      {"object f: TForm\n  object s: TBandStrip\n    Bands = <\n      item\n        Caption 'x'\n      end>\n  end\nend\n",
       "line 5: '=' was expected"},
      {"object f: TForm\n  object s: TBandStrip\n    Bands = <\n      item\n        Menu = pmNone\n      end>\n  end\nend\n",
       "line 5: Component pmNone not found"},
      {"object f: TForm\n  object s: TBandStrip\n    Bands = 3\n  end\nend\n",
       "line 3: Error reading s.Bands: a list of items was expected"},
      {"object f: TForm\n  Caption = <>\nend\n", "line 2: Error reading f.Caption: Property Caption is not a list of items"},
      {"object f: TForm\n  object s: TBandStrip\n    Bands = <\n      item\n", "a name was expected"},
  };
  for (auto [text, message] : cases) {
    try {
      Read(text);
      // A non-fatal failure, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << text;
    } catch (const EReadError& e) {
      EXPECT_NE(ToUtf8(e.Message()).find(message), std::string::npos) << ToUtf8(e.Message());
    }
  }
}

}  // namespace
}  // namespace wz
