/*
 * Checks a number that is null, an integer or a currency amount, then class-name lookup and a
 * pointer list. The number cases set a value, run arithmetic, a conversion or a comparison, and
 * read back value, kind, alteration flag and change events. A setter accepts only the kind already
 * held, so cases call Clear before switching kinds. Failing operations are checked for the
 * exception and often for the value left behind.
 */
#include "foundation/containers/wz_num.h"

#include <gtest/gtest.h>

#include "foundation/containers/wz_list.h"
#include "platform/rtl/exception.h"
#include "support/exception_message.h"

namespace wz {
namespace {

Currency C(const char16_t* s) { return StrToCurr(s); }

using test::MessageOf;

// Counts change events and checks that the sender is the number itself. The handler captures this,
// so the struct has to stay where it was constructed.
struct Counted {
  TWzNum n;
  int events = 0;
  Counted() {
    n.SetOnChange([this](TObject* sender) {
      EXPECT_EQ(sender, &n);
      ++events;
    });
  }
};

TEST(WzNumTest, NewNumberIsNullAndRaisesOnRead) {
  TWzNum n;
  EXPECT_TRUE(n.IsNull());
  EXPECT_EQ(n.Kind(), pnkUnAssigned);
  EXPECT_FALSE(n.IsAlt());
  EXPECT_EQ(MessageOf([&] { n.AsInteger(); }), u"Data Invalid\rCurrentDataType : UnAssingned");
  EXPECT_THROW(n.AsCurrency(), EDataInvalid);
  EXPECT_EQ(n.FormatData(u"%d"), u"");
}

TEST(WzNumTest, SettersTrackChangesAndKind) {
  Counted c;
  c.n.SetAsInteger(5);
  EXPECT_EQ(c.events, 1);
  EXPECT_TRUE(c.n.IsAlt());
  // Setting the value already held is no change, so the count stays at 1.
  c.n.SetAsInteger(5);
  EXPECT_EQ(c.events, 1);
  EXPECT_EQ(MessageOf([&] { c.n.SetAsCurrency(Currency(1)); }), u"Data Invalid\rCurrentDataType : Integer");
  EXPECT_EQ(MessageOf([&] { c.n.AsCurrency(); }), u"Data Invalid\rCurrentDataType : Integer");
  // Reset by hand so that the next Clear can be seen to set the flag again.
  c.n.SetIsAlt(false);
  c.n.Clear();
  EXPECT_EQ(c.events, 2);
  EXPECT_TRUE(c.n.IsAlt());
  c.n.SetIsAlt(false);
  c.n.Clear();  // already clear: no event, flag untouched
  EXPECT_EQ(c.events, 2);
  EXPECT_FALSE(c.n.IsAlt());
  // After Clear the number takes either kind again; the same call was refused while it held 5.
  c.n.SetAsCurrency(C(u"1.5"));
  EXPECT_EQ(MessageOf([&] { c.n.AsInteger(); }), u"Data Invalid\rCurrentDataType : Currency");
  EXPECT_EQ(c.n.FormatData(u"%g"), u"1.5");
}

TEST(WzNumTest, RangeCheck) {
  TWzNum n;
  // Setting the upper bound alone turns the check on: 0 to 100, with 100 itself allowed and 101
  // refused.
  n.SetMax(Currency(100));
  EXPECT_EQ(MessageOf([&] { n.SetAsInteger(-1); }), u"Out Of Range");  // Min stays 0
  EXPECT_TRUE(n.IsNull());
  n.SetAsInteger(100);
  EXPECT_THROW(n.SetAsInteger(101), EOutOfRange);
  EXPECT_EQ(n.AsInteger(), 100);
  // Clear drops the range check along with the value, which is why 1000 passes afterwards.
  n.Clear();
  EXPECT_FALSE(n.RangeCheckOn());
  n.SetAsInteger(1000);
  EXPECT_EQ(n.AsInteger(), 1000);
}

TEST(WzNumTest, AddingKindsAndEvents) {
  Counted c;
  c.n.SetAsInteger(7);
  TWzNum half, empty;
  half.SetAsCurrency(C(u"0.5"));
  c.events = 0;
  // A null operand counts as zero and leaves the integer kind alone, without an event.
  EXPECT_EQ(c.n.AddNum(&empty), Currency(7));
  EXPECT_EQ(c.n.Kind(), pnkInt);
  EXPECT_EQ(c.events, 0);
  // 7 + 0.5 does not fit an integer, so the number is cleared and set again as currency 7.5.
  // Subtracting 0.5 later gives 7, but the kind stays currency.
  EXPECT_EQ(c.n.AddNum(&half), C(u"7.5"));
  EXPECT_EQ(c.n.Kind(), pnkCurr);
  EXPECT_EQ(c.events, 2);  // the Clear and the assignment
  EXPECT_EQ(c.n.SubtractNum(&half), Currency(7));
  // A null pointer gives a zero result, yet the number keeps its 7.
  EXPECT_EQ(c.n.AddNum(nullptr), Currency());
  EXPECT_EQ(c.n.AsCurrency(), Currency(7));

  TWzNum a, b;
  EXPECT_EQ(a.AddNum(&b), Currency());
  EXPECT_TRUE(a.IsNull());
  a.SetAsInteger(2147483647);
  b.SetAsInteger(1);
  // 2147483647 + 1 leaves the 32-bit range; the sum is refused before the old value is lost.
  EXPECT_THROW(a.AddNum(&b), ERangeError);
  EXPECT_EQ(a.AsInteger(), 2147483647);
}

// Results are rounded to four decimals, with ties going to the even last digit: 0.0001 * 0.5 =
// 0.00005 becomes 0, while 0.0003 * 0.5 = 0.00015 becomes 0.0002. The third row checks that large
// amounts lose no digits on the way.
TEST(WzNumTest, MultiplyAndDivideAreExact) {
  struct Case {
    const char16_t *a, *b, *product, *quotient;
  } cases[] = {{u"0.0001", u"0.5", u"0", u"0.0002"},
               {u"0.0003", u"0.5", u"0.0002", u"0.0006"},
               {u"10000000000", u"0.0001", u"1000000", u"100000000000000"}};
  for (const auto& c : cases) {
    TWzNum x, y;
    x.SetAsCurrency(C(c.a));
    y.SetAsCurrency(C(c.b));
    EXPECT_EQ(x.MultiplyNum(&y), C(c.product)) << ToUtf8(c.a);
    // MultiplyNum stored the product in x, so the first operand is put back before dividing.
    x.Clear();
    x.SetAsCurrency(C(c.a));
    EXPECT_EQ(x.DivideNum(&y), C(c.quotient)) << ToUtf8(c.a);
  }
  TWzNum one, three;
  one.SetAsInteger(1);
  three.SetAsInteger(3);
  // Division turns an integer into currency, so 1 / 3 keeps four decimals instead of becoming 0.
  EXPECT_EQ(one.DivideNum(&three), C(u"0.3333"));
  EXPECT_EQ(one.Kind(), pnkCurr);
  TWzNum cleared;
  // Multiplying a null number gives it a value: it ends as currency and is no longer null.
  cleared.MultiplyNum(&three);
  EXPECT_EQ(cleared.Kind(), pnkCurr);
  EXPECT_FALSE(cleared.IsNull());
}

TEST(WzNumTest, FailedOperationsKeepTheValue) {
  TWzNum n, zero, null;
  n.SetAsInteger(9);
  zero.SetAsInteger(0);
  EXPECT_EQ(MessageOf([&] { n.DivideNum(&zero); }), u"0 による浮動小数点数除算");
  // A null divisor counts as zero here too, and the integer 9 survives both failures.
  EXPECT_THROW(n.DivideNum(&null), EZeroDivide);
  EXPECT_EQ(n.Kind(), pnkInt);
  EXPECT_EQ(n.AsInteger(), 9);

  TWzNum big;
  big.SetAsCurrency(C(u"3000000000"));
  // 3000000000 is above 2147483647, so the conversion fails and the number remains currency.
  EXPECT_THROW(big.ToInt(), ERangeError);
  EXPECT_EQ(big.AsCurrency(), C(u"3000000000"));

  TWzNum huge;
  huge.SetAsCurrency(Currency::FromRaw(INT64_MAX));
  TWzNum two;
  two.SetAsInteger(2);
  EXPECT_THROW(huge.MultiplyNum(&two), EOverflow);
  EXPECT_EQ(huge.AsCurrency(), Currency::FromRaw(INT64_MAX));
}

TEST(WzNumTest, ConversionsAndSteps) {
  TWzNum n;
  n.SetAsCurrency(C(u"-2.9"));
  // Conversion cuts toward zero, so -2.9 gives -2 and not -3. ToInt returns the converted value
  // the first time; on a number that is already an integer it returns 0 and changes nothing.
  EXPECT_EQ(n.ToInt(), -2);
  EXPECT_EQ(n.Kind(), pnkInt);
  EXPECT_EQ(n.ToInt(), 0);
  EXPECT_EQ(n.AsInteger(), -2);
  EXPECT_EQ(n.ToCurr(), Currency(-2));
  // Stepping works on the integer kind only, and ToCurr has just made this one currency.
  EXPECT_THROW(n.IncBfr(), EDataInvalid);
  n.Clear();
  n.SetAsInteger(5);
  // The Aft forms return the value before the step, the Bfr forms the value after it: 5 is
  // returned while 6 is stored, then 7 is stored and returned.
  EXPECT_EQ(n.IncAft(), 5);
  EXPECT_EQ(n.IncBfr(), 7);
  EXPECT_EQ(n.DecAft(), 7);
  EXPECT_EQ(n.DecBfr(), 5);
  EXPECT_EQ(n.ChgAbsoluteValue(), Currency(5));
  n.Clear();
  n.SetAsInteger(2147483647);
  // Cleared first, to show that a failing Inc does not mark the number as altered.
  n.SetIsAlt(false);
  EXPECT_THROW(n.Inc(), EIntOverflow);
  EXPECT_FALSE(n.IsAlt());
  n.Clear();
  // Written as a subtraction because 2147483648 is not an int literal. Its absolute value has no
  // 32-bit integer, hence the overflow.
  n.SetAsInteger(-2147483647 - 1);
  EXPECT_THROW(n.ChgAbsoluteValue(), EIntOverflow);
  n.Clear();
  n.SetAsCurrency(C(u"-1.25"));
  EXPECT_EQ(n.ChgAbsoluteValue(), C(u"1.25"));
}

TEST(WzNumTest, ComparisonsAndSameValue) {
  TWzNum i1, c1, zero, empty;
  i1.SetAsInteger(1);
  c1.SetAsCurrency(Currency(1));
  zero.SetAsInteger(0);
  // Compare refuses mixed kinds even when both hold 1, and the message names the kind of the
  // number it was called on.
  EXPECT_THROW(i1.Compare(c1), EDataInvalid);
  EXPECT_EQ(MessageOf([&] { c1.Compare(i1); }), u"Data Invalid\rCurrentDataType : Currency");
  // Compare takes null as zero, while IsSameValue below keeps null and 0 apart.
  EXPECT_EQ(zero.Compare(empty), 0);
  EXPECT_EQ(i1.Compare(zero), 1);
  EXPECT_FALSE(i1.IsSameValue(c1));
  EXPECT_FALSE(zero.IsSameValue(empty));
  EXPECT_TRUE(empty.IsSameValue(TWzNum()));

  TWzNum v;
  v.SetAsCurrency(C(u"1.2345"));
  // The double is matched at four decimals, so 1.23454 equals 1.2345.
  EXPECT_TRUE(v.Equal(1.23454));
  // The first argument says whether equality is enough.
  EXPECT_TRUE(v.Greater(true, 1.2345));
  EXPECT_FALSE(v.Greater(false, 1.2345));
  // 1e30 is far beyond what currency can hold, but the comparison still answers instead of
  // raising.
  EXPECT_TRUE(v.Less(false, 1e30));
  EXPECT_TRUE(empty.Equal(0));

  TWzNum copy;
  copy.Assign(v);
  EXPECT_TRUE(copy.IsSameValue(v));
  EXPECT_EQ(copy.IsAlt(), v.IsAlt());
}

class TSampleRow : public TWzClassBase {
  WZ_CLASS(TSampleRow, TWzClassBase)
};

// Names match without regard to case, against the class itself or an ancestor.
TEST(WzClassBaseTest, ClassIsWalksTheChain) {
  TSampleRow row;
  TWzNum num;
  EXPECT_TRUE(row.ClassIs(u"twzclassbase"));
  EXPECT_TRUE(row.ClassIs(u"TSAMPLEROW"));
  EXPECT_TRUE(num.ClassIs(u"TObject"));
  EXPECT_FALSE(num.ClassIs(u"TSampleRow"));
  EXPECT_EQ(row.ClassName(), u"TSampleRow");
}

TEST(WzListTest, PointerListWithTag) {
  TWzList list;
  EXPECT_EQ(list.Tag(), 0);
  int a = 1, b = 2;
  list.Add(&a);
  list.Add(&b);
  list.Add(nullptr);
  list.SetTag(-5);
  EXPECT_EQ(list.Tag(), -5);
  EXPECT_EQ(list[1], &b);
  try {
    list.Get(3);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"List index out of bounds (3)");
  }
  // Null pointers are ordinary entries until Pack removes them, taking the count from 3 to 2.
  list.Pack();
  EXPECT_EQ(list.Count(), 2);
  list.Exchange(0, 1);
  EXPECT_EQ(list.First(), &b);
  // Remove returns the index where the item stood, 1 after the exchange, or -1 when it is not in
  // the list.
  EXPECT_EQ(list.Remove(&a), 1);
  EXPECT_EQ(list.Remove(&a), -1);
  // One item is left, so a capacity of 0 would be below the count.
  EXPECT_THROW(list.SetCapacity(0), EListError);
  list.Clear();
  EXPECT_THROW(list.First(), EListError);
}

}  // namespace
}  // namespace wz
