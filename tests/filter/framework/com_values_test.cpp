// The owners of COM values: interface pointers, BSTRs and VARIANTs.
#include <gtest/gtest.h>

#include "tests/support/counting_unknown.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/variant.h"
#include "xps/platform/com/stream.h"

namespace {

TEST(ComPtrTest, HoldsOneReference) {
  bool destroyed = false;
  auto* object = new CountingUnknown(&destroyed);
  {
    CXDComPtr<IUnknown> p(object);
    EXPECT_EQ(object->count(), 2);
    CXDComPtr<IUnknown> copy(p);
    EXPECT_EQ(object->count(), 3);
    CXDComPtr<IUnknown> moved(std::move(copy));
    EXPECT_EQ(object->count(), 3);
    EXPECT_EQ(copy.Get(), nullptr);
  }
  EXPECT_EQ(object->count(), 1);
  object->Release();
  EXPECT_TRUE(destroyed);
}

TEST(ComPtrTest, AssignmentAddsBeforeItReleases) {
  bool destroyed = false;
  CXDComPtr<IUnknown> p;
  p.Attach(new CountingUnknown(&destroyed));  // takes the reference of creation
  p = p.Get();                                // self-assignment keeps the object
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(static_cast<CountingUnknown*>(p.Get())->count(), 1);
  CXDComPtr<IUnknown> q;
  q = p;
  EXPECT_EQ(static_cast<CountingUnknown*>(p.Get())->count(), 2);
  q = nullptr;
  p = nullptr;
  EXPECT_TRUE(destroyed);
}

TEST(ComPtrTest, AttachDetachAndPut) {
  bool first = false;
  bool second = false;
  CXDComPtr<IUnknown> p;
  p.Attach(new CountingUnknown(&first));
  p.Attach(new CountingUnknown(&second));
  EXPECT_TRUE(first);
  IUnknown* raw = p.Detach();
  EXPECT_EQ(p.Get(), nullptr);
  EXPECT_FALSE(second);
  p.Attach(raw);
  IUnknown** slot = p.Put();
  EXPECT_TRUE(second);
  EXPECT_EQ(*slot, nullptr);
}

TEST(ComPtrTest, AttachOfTheHeldPointerKeepsOneReference) {
  bool destroyed = false;
  auto* object = new CountingUnknown(&destroyed);  // the creation's reference: the test's
  {
    CXDComPtr<IUnknown> p(object);
    object->AddRef();  // handed to Attach with the pointer p already holds
    p.Attach(object);
    EXPECT_EQ(object->count(), 2);
    // Two holders of one object: the moved-to holder keeps one reference, not both.
    CXDComPtr<IUnknown> q(object);
    EXPECT_EQ(object->count(), 3);
    q = std::move(p);
    EXPECT_EQ(object->count(), 2);
    EXPECT_EQ(p.Get(), nullptr);
  }
  EXPECT_EQ(object->count(), 1);
  object->Release();
  EXPECT_TRUE(destroyed);
}

TEST(ComPtrTest, QueryInterfaceForAFixedInterface) {
  CXDComPtr<IUnknown> p;
  p.Attach(new CountingUnknown());
  CXDComPtr<IUnknown> same;
  EXPECT_EQ(p.QueryInterface(same), S_OK);
  EXPECT_EQ(same.Get(), p.Get());
  CXDComPtr<IStream> stream;
  EXPECT_EQ(p.QueryInterface(stream.Put()), E_NOINTERFACE);
  EXPECT_EQ(stream.Get(), nullptr);
  CXDComPtr<IUnknown> empty;
  EXPECT_EQ(empty.QueryInterface(stream.Put()), E_POINTER);
  EXPECT_EQ(p.QueryInterface(static_cast<IStream**>(nullptr)), E_POINTER);
}

TEST(BstrTest, OwnsAndFrees) {
  CXDBstr text(u"abc");
  EXPECT_EQ(text.Length(), 3u);
  EXPECT_EQ(std::u16string(text.Text()), u"abc");
  CXDBstr moved(std::move(text));
  EXPECT_TRUE(text.IsNull());
  EXPECT_EQ(std::u16string(text.Text()), u"");
  BSTR* slot = moved.Put();
  EXPECT_EQ(*slot, nullptr);
  *slot = SysAllocString(u"out");
  EXPECT_EQ(std::u16string(moved.Get()), u"out");
  BSTR detached = moved.Detach();
  EXPECT_TRUE(moved.IsNull());
  SysFreeString(detached);
  CXDBstr none(nullptr);
  EXPECT_TRUE(none.IsNull());
}

TEST(BstrTest, ConcatJoinsUpToThreeTextsNullAsEmpty) {
  EXPECT_EQ(std::u16string(CXDBstr::Concat(u"psf:", u"Feature").Text()), u"psf:Feature");
  EXPECT_EQ(std::u16string(CXDBstr::Concat(u"/", u"psf:", u"PrintTicket").Text()),
            u"/psf:PrintTicket");
  const CXDBstr empty = CXDBstr::Concat(nullptr, u"", nullptr);
  EXPECT_FALSE(empty.IsNull());
  EXPECT_EQ(empty.Length(), 0u);
}

TEST(VariantTest, HoldsAStreamAsUnknown) {
  bool destroyed = false;
  auto* object = new CountingUnknown(&destroyed);
  {
    CXDVariant value(object);
    EXPECT_EQ(value.Get().vt, VT_UNKNOWN);
    EXPECT_EQ(value.Get().punkVal, object);
    EXPECT_EQ(object->count(), 2);
  }
  EXPECT_EQ(object->count(), 1);
  object->Release();
  EXPECT_TRUE(destroyed);
  CXDVariant null(static_cast<IUnknown*>(nullptr));
  EXPECT_EQ(null.Get().vt, VT_UNKNOWN);
}

TEST(VariantTest, ClearFreesStringsAndBstrBlobs) {
  // Under the address sanitizer a leaked BSTR of either kind fails the run.
  CXDVariant value;
  value.Put()->vt = VT_BSTR;
  value.GetAddress()->bstrVal = SysAllocString(u"text");
  value.Clear();
  EXPECT_EQ(value.Get().vt, VT_EMPTY);
  value.GetAddress()->vt = VT_BSTR_BLOB;
  value.GetAddress()->bstrVal = SysAllocStringByteLen("blob", 4);
  value.Clear();
  EXPECT_EQ(value.Get().vt, VT_EMPTY);
  value.GetAddress()->vt = VT_BSTR;
  value.GetAddress()->bstrVal = SysAllocString(u"freed by the destructor");
}

}  // namespace
