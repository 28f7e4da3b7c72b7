#include "xps/filter/framework/com_object.h"

#include <gtest/gtest.h>

#include <new>

#include "xps/filter/framework/com_object_creator.h"
#include "xps/platform/com/stream.h"
#include "xps/platform/pipeline/pipeline_filter.h"

namespace {

int g_live = 0;

// A filter object whose constructor can be told to fail, and that counts live instances.
class ProbeFilter : public CXDComObject<IPrintPipelineFilter> {
 public:
  static HRESULT s_constructorFailure;
  static bool s_throwBadAlloc;

  ProbeFilter() : CXDComObject(IID_IPrintPipelineFilter) {
    if (s_throwBadAlloc)
      throw std::bad_alloc();
    if (FAILED(s_constructorFailure))
      throw CXDException(s_constructorFailure);
    ++g_live;
  }
  ~ProbeFilter() override { --g_live; }

  HRESULT InitializeFilter(IInterFilterCommunicator*,
                           IPrintPipelinePropertyBag*,
                           IPrintPipelineManagerControl*) override {
    return S_OK;
  }
  HRESULT ShutdownOperation() override { return S_OK; }
  HRESULT StartOperation() override { return S_OK; }
};
HRESULT ProbeFilter::s_constructorFailure = S_OK;
bool ProbeFilter::s_throwBadAlloc = false;

class ComObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { g_live = 0; }
  void TearDown() override {
    ProbeFilter::s_constructorFailure = S_OK;
    ProbeFilter::s_throwBadAlloc = false;
    EXPECT_EQ(g_live, 0) << "an object outlived its references";
  }
};

TEST_F(ComObjectTest, AnswersIUnknownAndItsOneInterface) {
  auto* object = new ProbeFilter();
  void* out = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_IUnknown, &out), S_OK);
  EXPECT_EQ(out, static_cast<IPrintPipelineFilter*>(object));
  ASSERT_EQ(object->QueryInterface(IID_IPrintPipelineFilter, &out), S_OK);
  EXPECT_EQ(out, static_cast<IPrintPipelineFilter*>(object));
  EXPECT_EQ(object->Release(), 2u);
  EXPECT_EQ(object->Release(), 1u);

  const IID* refused[] = {&IID_IStream, &IID_IClassFactory, &IID_IPrintPipelinePropertyBag};
  for (const IID* iid : refused) {
    out = object;
    EXPECT_EQ(object->QueryInterface(*iid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
  }
  // A null out-pointer changes no count.
  EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(g_live, 1);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(g_live, 0);
}

TEST_F(ComObjectTest, CreatorHandsOutOneReference) {
  const IID* answered[] = {&IID_IUnknown, &IID_IPrintPipelineFilter};
  for (const IID* iid : answered) {
    void* out = nullptr;
    ASSERT_EQ(CreateComObject<ProbeFilter>(*iid, &out), S_OK);
    auto* object = static_cast<IUnknown*>(out);
    EXPECT_EQ(g_live, 1);
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(object->Release(), 0u);
  }
}

TEST_F(ComObjectTest, NewComObjectHandsOutTheReferenceOfConstruction) {
  ProbeFilter* object = nullptr;
  ASSERT_EQ(NewComObject<ProbeFilter>(&object), S_OK);
  EXPECT_EQ(g_live, 1);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(g_live, 0);

  IPrintPipelineFilter* filter = nullptr;
  EXPECT_EQ(NewComObject<ProbeFilter>(static_cast<IPrintPipelineFilter**>(nullptr)), E_POINTER);
  ProbeFilter::s_constructorFailure = E_INVALIDARG;
  filter = reinterpret_cast<IPrintPipelineFilter*>(&filter);
  EXPECT_EQ(NewComObject<ProbeFilter>(&filter), E_INVALIDARG);
  EXPECT_EQ(filter, nullptr);
  ProbeFilter::s_constructorFailure = S_OK;
  ProbeFilter::s_throwBadAlloc = true;
  EXPECT_EQ(NewComObject<ProbeFilter>(&filter), E_OUTOFMEMORY);
  EXPECT_EQ(filter, nullptr);
}

TEST_F(ComObjectTest, CreatorErrorPaths) {
  EXPECT_EQ(CreateComObject<ProbeFilter>(IID_IUnknown, nullptr), E_POINTER);

  void* out = &out;
  EXPECT_EQ(CreateComObject<ProbeFilter>(IID_IClassFactory, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(g_live, 0) << "the refused object is destroyed before the call returns";

  const HRESULT failures[] = {E_FAIL, HRESULT_FROM_WIN32(ERROR_NOT_FOUND), E_INVALIDARG};
  for (HRESULT failure : failures) {
    ProbeFilter::s_constructorFailure = failure;
    out = &out;
    EXPECT_EQ(CreateComObject<ProbeFilter>(IID_IUnknown, &out), failure);
    EXPECT_EQ(out, nullptr);
  }
  ProbeFilter::s_constructorFailure = S_OK;
  ProbeFilter::s_throwBadAlloc = true;
  EXPECT_EQ(CreateComObject<ProbeFilter>(IID_IUnknown, &out), E_OUTOFMEMORY);
}

}  // namespace
