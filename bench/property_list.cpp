// The property list, offscreen on a screen-sized surface: filling it from a set of 1,000
// properties (ms per fill) and re-applying the dependencies along a chain of 50 drop-down
// properties, each forcing the next (ms per chain).
#include <benchmark/benchmark.h>

#include "offscreen_app.h"

#include "corvelui/PropertyListCtrl.h"
#include "qwl/dialogtemplate.h"
#include "qwl/messages.h"
#include "qwl/window.h"
#include "rcvlib/props/props.h"

namespace {

struct Host {
  Host() { surface.Place(list, qwl::LVS_REPORT | qwl::LVS_SINGLESEL, 1004); }
  bench::ScreenHost surface;
  CPropertyListCtrl list;
};

void BM_CreatePropertyList(benchmark::State& state) {
  Host host;
  pellard::ustring text;
  for (int i = 0; i < state.range(0); ++i) {
    text += i % 20 == 0 ? pellard::ustring::format(L"Id=Group%d,vt=VT_EMPTY;", i)
                        : pellard::ustring::format(L"Id=Setting%d,vt=VT_I4,Value=%d,Min=0,Max=100000;", i, i);
  }
  const std::shared_ptr<corvel::IPropertySet> set = corvel::IPropertySet::CreateInstance(text);
  for (auto _ : state) {
    host.list.CreatePropertyList(set);
    qwl::MessageQueue::DispatchPending();
  }
  state.counters["rows"] = host.list.GetItemCount();
}
BENCHMARK(BM_CreatePropertyList)->Arg(1000)->Unit(benchmark::kMillisecond);

// P0 -> P1 -> ... -> Pn: each property's value 1 allows only 1 for the next, value 0 only 0.
void BM_ApplyFiltersChain(benchmark::State& state) {
  Host host;
  const int depth = static_cast<int>(state.range(0));
  const auto set = corvel::IPropertySet::CreateInstance();
  std::vector<std::shared_ptr<corvel::CProperty>> chain;
  for (int i = 0; i <= depth; ++i) {
    chain.push_back(std::make_shared<corvel::CProperty>(
        pellard::ustring::format(L"Id=P%d,vt=VT_UI1,Value=0,Options={0,off,0}|{1,on,0}", i)));
  }
  for (int i = 0; i < depth; ++i) {
    corvel::CDependency d;
    d.SetPropertyId(chain[static_cast<std::size_t>(i + 1)]->GetId());
    for (std::uint8_t v : {0, 1}) d.AddLink(corvel::CLink(v, {pellard::Variant(v)}));
    corvel::CDependencySet deps;
    deps.Add(d);
    chain[static_cast<std::size_t>(i)]->SetDependencies(deps);
  }
  for (const auto& p : chain) set->Add(p);
  host.list.CreatePropertyList(set);
  std::uint8_t next = 1;
  for (auto _ : state) {
    const std::shared_ptr<corvel::IProperty> head = host.list.GetItemProperty(0, 1);
    head->SetValue(next, pellard::LOCALE_EN_US);
    host.list.ApplyFilters(head);
    next ^= 1;
  }
  state.counters["depth"] = depth;
  benchmark::DoNotOptimize(host.list.GetItemProperty(depth, 1)->GetValue());
}
BENCHMARK(BM_ApplyFiltersChain)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
