// Row arrays cross every remote call and every grid load: building and reading them must
// stay cheap.
#include "platform/variant/variant.h"
#include "platform/variant/vb.h"

#include <benchmark/benchmark.h>

using velmo::Variant;

static void BM_FillRowArray(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The first dimension holds the 10 fields and the second the rows, both with inclusive
        // bounds, hence rows - 1.
        Variant a = Variant::array2(0, 9, 0, rows - 1);
        for (int r = 0; r < rows; ++r)
            for (int f = 0; f < 10; ++f)
                a(f, r) = QStringLiteral("valore");
        benchmark::DoNotOptimize(a);
    }
    // Counts cells, not rows: 1,000 rows make 10,000 items per pass.
    state.SetItemsProcessed(state.iterations() * rows * 10);
}
BENCHMARK(BM_FillRowArray)->Arg(1000)->Arg(10000);

static void BM_CopyRowArrayAndRead(benchmark::State& state)
{
    Variant a = Variant::array2(0, 9, 0, 9999);
    for (auto _ : state) {
        Variant copy = a; // shared until written
        // Only a read follows the copy, so the cost of detaching the shared array stays out of
        // this figure.
        benchmark::DoNotOptimize(copy.at(5, 5000));
    }
}
BENCHMARK(BM_CopyRowArrayAndRead);

static void BM_DateRecognition(benchmark::State& state)
{
    const QString text = QStringLiteral("17/12/2026 10:11:12");
    // The Variant is built from the text in each pass, so its construction is part of the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(velmo::vb::IsDate(Variant(text)));
}
BENCHMARK(BM_DateRecognition);

static void BM_FormatDate(benchmark::State& state)
{
    const Variant d = Variant::date(2026, 12, 17, 10, 11, 12);
    // In this format language nn stands for minutes, since mm is the month.
    for (auto _ : state)
        benchmark::DoNotOptimize(velmo::vb::Format(d, QStringLiteral("dd/mm/yyyy hh:nn:ss")));
}
BENCHMARK(BM_FormatDate);
