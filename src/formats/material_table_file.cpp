#include "formats/material_table_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

namespace kovra {
namespace {

/// In tension as in compression.
MaterialRecord Steel(std::string_view name, HdModel model, SteelSide side, float hardening, float phi, float gamma,
                     float theta) {
    MaterialRecord record{.name = name, .model = model, .youngModulus = 205000, .shearModulus = 87857};
    record.steel = {.compression = side,
                    .shearStrength = 0.57735F,
                    .tension = {-side.strength, side.nu, side.kappa, side.beta},
                    .hardeningCompression = hardening,
                    .hardeningTension = hardening,
                    .phi = phi,
                    .gamma = gamma,
                    .theta = theta};
    return record;
}

MaterialRecord Concrete(std::string_view name, float e, float g, float strength, float tension, float confinedLambda) {
    MaterialRecord record{.name = name, .model = HdModel::CS4, .youngModulus = e, .shearModulus = g};
    record.concrete = {.strength = strength,
                       .peakStrain = 0.002F,
                       .nu = 0.5F,
                       .unconfined = {0.5F, 6},
                       .tensileStrength = -tension,
                       .t0 = 1,
                       .tc = 0.5F,
                       .tu = 0.5F,
                       .confined = {confinedLambda, 6}};
    return record;
}

template <typename Record>
bool Take(std::string_view& bytes, std::span<Record> records) {
    if (bytes.size() < records.size_bytes()) return false;
    std::memcpy(records.data(), bytes.data(), records.size_bytes());
    bytes.remove_prefix(records.size_bytes());
    return true;
}

template <typename Record>
void Put(std::string& bytes, std::span<const Record> records) {
    bytes.append(reinterpret_cast<const char*>(records.data()), records.size_bytes());
}

/// Whether every value of the record from byte `firstValue` on is a finite number; the bytes before hold its name.
template <typename Record>
bool HasFiniteValues(const Record& record, std::size_t firstValue) {
    static_assert(sizeof(Record) % sizeof(float) == 0);
    for (std::size_t at = firstValue; at < sizeof(Record); at += sizeof(float)) {
        float value = 0;
        std::memcpy(&value, reinterpret_cast<const char*>(&record) + at, sizeof value);
        if (!std::isfinite(value)) return false;
    }
    return true;
}

/// The first record of the list with a value that is not finite, as "Material 3 (S1-0300)"; empty when there is none.
template <typename Record>
std::string NonFiniteRecord(std::span<const Record> records, std::size_t firstValue, std::string_view kind) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!HasFiniteValues(records[i], firstValue)) {
            return fmt::format("{} {} ({}): value not a finite number", kind, i + 1, records[i].name.View());
        }
    }
    return {};
}

std::string FindNonFiniteRecord(const MT_table& table) {
    std::string found = NonFiniteRecord(table.Materials(), offsetof(MaterialRecord, youngModulus), "Material");
    if (found.empty()) found = NonFiniteRecord(table.Rebars(), offsetof(RebarRecord, diameter), "Bar");
    if (found.empty()) found = NonFiniteRecord(table.SteelShapes(), offsetof(SteelShapeRecord, B), "Steel shape");
    return found;
}

}  // namespace

MT_table DefaultMaterialTable() {
    return {
        .head =
            {.materialCount = 7, .steelCount = 5, .rebarCount = 6, .steelShapeCount = 2, .units = kNewtonMillimetre},
        // The Ramberg-Osgood exponent of SR4 lies between 1 and 20, the exponent of the unloading stiffness of SS3
        // between 0 and 0.5.
        .materials = {Steel("S0-0240", HdModel::SR4, {240, 1.5F, 30, 0.001F}, 10, 0, 8, 2),
                      Steel("S0-0300", HdModel::SR4, {300, 1.5F, 30, 0.001F}, 10, 0, 8, 1),
                      Steel("S1-0300", HdModel::SS3, {300, 0.5F, 1.5F, 0.001F}, 50, 2, 0.5F, 0.75F),
                      Steel("S2-0300", HdModel::SS3, {300, 0, 1, 0.001F}, 50, 2, 0.5F, 0.75F),
                      Steel("S0-350", HdModel::SR4, {350, 1.25F, 80, 0.001F}, 50, 0, 8, 1),
                      Concrete("C0-0050", 34500, 14375, 32.4F, 2.64F, 0.5F),
                      Concrete("C20", 25500, 10625, 13.4F, 1.54F, 1)},
        .rebars = {{{{"Cd0010"}, 10, 78.5F, 0.00617F},
                    {{"Cd0025"}, 25, 490.9F, 0.0385F},
                    {{"Cd0032"}, 32, 804.2F, 0.0631F},
                    {{"Cd20"}, 20, 314.2F, 0.0247F},
                    {{"Jd8"}, 8, 50, 0.00395F},
                    {{"JD22"}, 22, 387, 0.0304F}}},
        .steelShapes = {{{{"CHP200-200"}, 204, 200, 12, 12, 16, 0.55566F, 7228, 5.03e7F, 1.7e7F},
                         {{"CI120a"}, 100, 200, 11.4F, 7, 9, 0.27342F, 3550, 2.37e7F, 1.58e6F}}},
    };
}

bool DecodeMaterialTable(std::string_view bytes, MT_table& table, std::string* fault) {
    const auto read = std::make_unique<MT_table>();
    const MaterialTableHead& head = read->head;
    if (!Take(bytes, std::span(&read->head, 1)) || !IsValidMaterialTableHead(head)) return false;
    if (head.steelCount < 1 || head.steelCount >= head.materialCount || head.rebarCount < 1) return false;
    if (!Take(bytes, read->Materials()) || !Take(bytes, read->Rebars()) || !Take(bytes, read->SteelShapes()))
        return false;
    if (!IsValidMaterialTable(*read)) return false;
    if (std::string nonFinite = FindNonFiniteRecord(*read); !nonFinite.empty()) {
        if (fault) *fault = "\n" + nonFinite;
        return false;
    }
    table = *read;
    return true;
}

std::string EncodeMaterialTable(const MT_table& table) {
    std::string bytes;
    Put(bytes, std::span(&table.head, 1));
    Put(bytes, table.Materials());
    Put(bytes, table.Rebars());
    Put(bytes, table.SteelShapes());
    return bytes;
}

}  // namespace kovra
