/*
 * Turns the flags of a traced state into the text that the state panel shows for its rule branch.
 * Control enters at HdRuleStateName: models whose text depends on more than the branch code go to
 * a function of their own, and the others pass through NamesOf, Looked and SignGroupOf. A
 * direction reaches a name in one of three ways: it is written in the list, added to a single
 * entry by `isSigned`, or added by the model's sign group. Nothing is stored between calls, so the
 * text follows from the model, the state and, for a few models, the tested record.
 */
#include <algorithm>
#include <span>

#include "formats/hd/axial_models.h"
#include "formats/hd/bearing_states.h"
#include "formats/hd/brace_models.h"
#include "formats/hd/damper_models.h"
#include "formats/hd/elastic_models.h"
#include "formats/hd/kinematic_models.h"
#include "formats/hd/one_sided_models.h"
#include "formats/hd/peak_models.h"
#include "formats/hd/slip_models.h"
#include "formats/hd/turning_point_models.h"
#include "main/hd/bench/state.h"

// The names of the rule branches, by model and branch code (the high half of the flags). A name marked `signed`
// gets the direction of loading in front of it: "+" where the state's model mark is set, else "-".

namespace kovra::app {
namespace {

// One entry of a branch list. Looked compares the whole branch code and not single bits, so a
// combination such as 0x90000 (0x80000 with 0x10000) needs an entry of its own. A code should
// stand only once in a list, since the first match wins; apart from that the order of the entries
// has no meaning.
struct BranchName {
    std::uint32_t code;
    // A view of a string literal, valid for the whole run; Looked copies it into the string it
    // returns.
    std::string_view name;
    // For names without a sign in their text, and only in lists of models for which SignGroupOf
    // returns an empty group. A model that used both would get its direction written twice.
    bool isSigned = false;
};

using Names = std::span<const BranchName>;

constexpr BranchName kSsc[] = {
    {0, "Elastic"},        {0x20000, "Hardening"},  {0x40000, "Hardening"},  {0x80000, "Yielding"},
    {0x100000, "Zero"},    {0x200000, "Ultimate"},  {0x400000, "Ultimate"},  {0x800000, "H unload"},
    {0x1000000, "Unload"}, {0x4000000, "Y unload"}, {0x8000000, "U unload"}, {0x20000000, "Reload"},
    {0x40000000, "Slip"},
};
// As kSsc, but with the names of 0x80000 and 0x100000 exchanged: there they are "Yielding" and
// "Zero", here "Zero" and "Yielding". Neither list shows a direction.
constexpr BranchName kSst[] = {
    {0, "Elastic"},         {0x20000, "Hardening"},  {0x40000, "Hardening"},  {0x80000, "Zero"},
    {0x100000, "Yielding"}, {0x200000, "Ultimate"},  {0x400000, "Ultimate"},  {0x800000, "H unload"},
    {0x1000000, "Unload"},  {0x4000000, "Y unload"}, {0x8000000, "U unload"}, {0x20000000, "Reload"},
    {0x40000000, "Slip"},
};
// SE3, SS3, ST3; their sign comes from the group of bits (SignGroupOf).
constexpr BranchName kSteel[] = {
    {0, "Elastic"},          {0x20000, "+Degrade"},   {0x40000, "-Degrade"},   {0x80000, "+Yield"},
    {0x100000, "-Yield"},    {0x1000000, "Unload"},   {0x2000000, "C unload"}, {0x4000000, "Y unload"},
    {0x10000000, "+Reload"}, {0x20000000, "-Reload"},
};

// List A of BL2, OO3, OO4, PO3, PO4 and RO3, with the names that its variants give to some codes.
#define KOVRA_LIST_A(crackPositive, crackNegative, reloadPositive, reloadNegative)                                  \
    {0, "Elastic"}, {0x20000, crackPositive}, {0x40000, crackNegative}, {0x80000, "+Yield"}, {0x90000, "+Died"},    \
        {0x100000, "-Yield"}, {0x110000, "-Died"}, {0x200000, "+Ultimate"}, {0x210000, "+Died"},                    \
        {0x400000, "-Ultimate"}, {0x410000, "-Died"}, {0x4000000, "+Unload"}, {0x8000000, "-Unload"},               \
        {0x10000000, reloadPositive}, {0x20000000, reloadNegative}, {0x40080000, "+Zero"}, {0x40100000, "-Zero"}, { \
        0x80000000, "L unload"                                                                                      \
    }
constexpr BranchName kListA[] = {KOVRA_LIST_A("+Crack", "-Crack", "+Reload", "-Reload")};
constexpr BranchName kSr3[] = {KOVRA_LIST_A("+Degrade", "-Degrade", "+Reload", "-Reload")};
constexpr BranchName kHardening[] = {KOVRA_LIST_A("+Hardening", "-Hardening", "+Reload", "-Reload")};
// The codes 0x10000000 and 0x20000000, which are reloads in kListA, are unloading lines for this
// model.
constexpr BranchName kRo2[] = {KOVRA_LIST_A("+Crack", "-Crack", "+L unload", "-L unload")};
#undef KOVRA_LIST_A

// The eight codes that the concrete lists share; only the name of 0x20000 varies. 0x140000 is
// 0x40000 and 0x100000 together and needs its own entry although it has the same name as 0x40000.
// The last entry has no comma behind it, so that a list can go on after the macro.
#define KOVRA_CONCRETE(ascending)                                                                               \
    {0, "Elastic"}, {0x20000, ascending}, {0x40000, "T-crack"}, {0x140000, "T-crack"}, {0x80000, "Descending"}, \
        {0x100000, "T-zero"}, {0x200000, "Flat"}, {                                                             \
        0x210000, "Died"                                                                                        \
    }
constexpr BranchName kConcrete[] = {KOVRA_CONCRETE("Ascending")};
constexpr BranchName kCe3[] = {KOVRA_CONCRETE("Degrading")};
// 0x80080000 joins the bits of "T reload" (0x80000000) and "Descending" (0x80000) but is a branch
// of its own, "R-curve". A test of single bits would name it wrongly.
constexpr BranchName kCyclicConcrete[] = {
    KOVRA_CONCRETE("Ascending"), {0x800000, "T unload"},   {0x1000000, "Inner loop"}, {0x2000000, "Crack unload"},
    {0x4000000, "<Unload"},      {0x8000000, ">Unload"},   {0x10000000, "R-unload"},  {0x20000000, "C reload"},
    {0x40000000, "C-zero"},      {0x80000000, "T reload"}, {0x80080000, "R-curve"},
};
#undef KOVRA_CONCRETE

constexpr BranchName kCl2[] = {
    {0, "Elastic"},          {0x80000, "+Yield"},     {0x90000, "+Died"},
    {0x100000, "-Yield"},    {0x110000, "-Died"},     {0x1000000, "Unload"},
    {0x4000000, "Y unload"}, {0x10000000, "+Reload"}, {0x20000000, "-Reload"},
};
// The last two codes are the crack codes 0x20000 and 0x40000 with 0x20000000 added, and they have
// their sign in the text. The three unloading names have none: SignGroupOf supplies it.
constexpr BranchName kTl3[] = {
    {0, "Elastic"},
    {0x20000, "+Crack"},
    {0x40000, "-Crack"},
    {0x80000, "+Yield"},
    {0x100000, "-Yield"},
    {0x1000000, "Unload"},
    {0x2000000, "C unload"},
    {0x4000000, "Y unload"},
    {0x20020000, "+Crack reload"},
    {0x20040000, "-Crack reload"},
};
// Holds only the elastic line and the skeleton. Dt3Name deals with the unloading and reloading
// codes itself and comes here for what is left.
constexpr BranchName kDt3[] = {
    {0, "Elastic"}, {0x20000, "+Crack"}, {0x40000, "-Crack"}, {0x80000, "+Yield"}, {0x100000, "-Yield"},
};
// Apart from "Elastic", the names without a sign sit on the single bits 0x800000 to 0x20000000,
// which together make the 0x3F800000 of SignGroupOf. With the mark set, 0x10000000 therefore reads
// "+Reload", while 0x40080000 keeps its own "+Yield slip". An unsigned name added on another bit
// would show no direction unless that mask grows with it.
constexpr BranchName kDt7[] = {
    {0, "Elastic"},         {0x20000, "+Crack"},      {0x40000, "-Crack"},         {0x80000, "+Yield"},
    {0x90000, "+Died"},     {0x100000, "-Yield"},     {0x110000, "-Died"},         {0x200000, "+Ultimate"},
    {0x210000, "+Died"},    {0x400000, "-Ultimate"},  {0x410000, "-Died"},         {0x800000, "S unload"},
    {0x1000000, "Unload"},  {0x2000000, "C unload"},  {0x4000000, "Y unload"},     {0x8000000, "U unload"},
    {0x10000000, "Reload"}, {0x20000000, "P reload"}, {0x40080000, "+Yield slip"}, {0x40100000, "-Yield slip"},
};
// The reload codes combine a direction with the line they start from: 0x10000000 heads for the
// positive side, 0x20000000 for the negative one. So 0x12000000 (0x10000000 with 0x2000000) is "-C
// to +C", and its mirror 0x22000000 is "+C to -C". These names hold their direction already and
// must not get the mark as well.
constexpr BranchName kCp[] = {
    {0, "Elastic"},
    {0x20000, "+Crack"},
    {0x40000, "-Crack"},
    {0x80000, "+Yield"},
    {0x100000, "-Yield"},
    {0x200000, "+Ultimate"},
    {0x210000, "+Died"},
    {0x400000, "-Ultimate"},
    {0x410000, "-Died"},
    {0x800000, "Unload/S"},
    {0x1000000, "Unload"},
    {0x2000000, "C unload"},
    {0x4000000, "Y unload"},
    {0x8000000, "U unload"},
    {0x40000000, "Slip"},
    {0x80000000, "Reload S"},
    {0x10000000, "+Reload"},
    {0x10020000, "+C reload"},
    {0x10800000, "+Reload P"},
    {0x12000000, "-C to +C"},
    {0x14000000, "-Y2 +C level"},
    {0x18000000, "-U2 +C level"},
    {0x20000000, "-Reload"},
    {0x20040000, "-C reload"},
    {0x20800000, "-Reload P"},
    {0x22000000, "+C to -C"},
    {0x24000000, "+Y2 -C level"},
    {0x28000000, "+U2 -C level"},
    {0x90000000, "+Reload Y"},
    {0xA0000000, "-Reload Y"},
};
// The side is part of the code, so the model mark is not consulted: 0x4000000 stands for the
// positive side and 0x8000000 for the negative one. A further bit changes the line, as in
// 0x6000000 "+Degrade" (with 0x2000000) and 0x44000000 "+Slip" (with 0x40000000).
constexpr BranchName kSlip[] = {
    {0, "Elastic"},          {0x20000, "+Crack"},      {0x40000, "-Crack"},     {0x80000, "+Yield"},
    {0x100000, "-Yield"},    {0x4000000, "+Unload/R"}, {0x6000000, "+Degrade"}, {0x8000000, "-Unload/R"},
    {0xA000000, "-Degrade"}, {0x40080000, "+Zero"},    {0x40100000, "-Zero"},   {0x44000000, "+Slip"},
    {0x48000000, "-Slip"},
};
// KV3, KV4, KV7, AF1, AM1, AM2; 0x800000 is named apart.
constexpr BranchName kPeak[] = {
    {0, "Elastic"},
    {0x20000, "+Crack"},
    {0x40000, "-Crack"},
    {0x80000, "+Yield"},
    {0x100000, "-Yield"},
    {0x200000, "+Ultimate"},
    {0x210000, "+Died"},
    {0x400000, "-Ultimate"},
    {0x410000, "-Died"},
    {0x1000000, "Unload", true},
    {0x2000000, "C unload", true},
    {0x4000000, "Y unload", true},
    {0x8000000, "S unload", true},
    {0x10000000, "+Reload"},
    {0x20000000, "-Reload"},
    {0x40000000, "Slip", true},
    {0x40080000, "+Zero"},
    {0x40100000, "-Zero"},
    {0x80000000, "D'axis", true},
};
// SD4 and SD5, behind their direction mark.
constexpr BranchName kSd4[] = {
    {0x20000, "+Crack"},       {0x40000, "-Crack"},    {0x80000, "+Yield"},      {0x100000, "-Yield"},
    {0x200000, "+Ultimate"},   {0x210000, "+Died"},    {0x400000, "-Ultimate"},  {0x410000, "-Died"},
    {0x800000, "S unload"},    {0x1000000, "Unload"},  {0x2000000, "C unload"},  {0x4000000, "Y unload"},
    {0x8000000, "U unload"},   {0x10000000, "Reload"}, {0x20000000, "P reload"}, {0x40000000, "Slip"},
    {0x80000000, "BP unload"},
};
// Differs from kSd4 in three codes: 0x2000000, 0x4000000 and 0x8000000 are reloads here and
// unloads there.
constexpr BranchName kSd5[] = {
    {0x20000, "+Crack"},       {0x40000, "-Crack"},    {0x80000, "+Yield"},      {0x100000, "-Yield"},
    {0x200000, "+Ultimate"},   {0x210000, "+Died"},    {0x400000, "-Ultimate"},  {0x410000, "-Died"},
    {0x800000, "S unload"},    {0x1000000, "Unload"},  {0x2000000, "C reload"},  {0x4000000, "Y reload"},
    {0x8000000, "U reload"},   {0x10000000, "Reload"}, {0x20000000, "P reload"}, {0x40000000, "Slip"},
    {0x80000000, "BP unload"},
};
// A line between two points is named by both ends, and its code has one bit for each. 0x4000000
// starts at Y and 0x8000000 at U; 0x800000 leads to -U, 0x1000000 to -Y, 0x10000000 to +Y and
// 0x80000000 to +U. For example 0x9000000 is 0x8000000 with 0x1000000, hence "+U ~ -Y". The
// starting side is the one opposite to the target.
constexpr BranchName kLy[] = {
    {0, "Elastic"},          {0x80000, "+Yield"},     {0x100000, "-Yield"},    {0x200000, "+Ultimate"},
    {0x400000, "-Ultimate"}, {0x4800000, "+Y ~ -U"},  {0x5000000, "+Y ~ -Y"},  {0x8800000, "+U ~ -U"},
    {0x9000000, "+U ~ -Y"},  {0x14000000, "-Y ~ +Y"}, {0x18000000, "-U ~ +Y"}, {0x84000000, "-Y ~ +U"},
    {0x88000000, "-U ~ +U"},
};
constexpr BranchName kAe1[] = {
    {0, "Elastic"}, {0x40000, "-Crack"}, {0x80000, "+Yield"}, {0x100000, "-Yield"}, {0x400000, "-Ultimate"},
};
// AS1 and AS2; 0x80000 is named apart.
constexpr BranchName kAs[] = {
    {0, "Elastic"},
    {0x20000, "+Degrade"},
    {0x40000, "-Crack"},
    {0x100000, "-Yield"},
    {0x400000, "-Slip"},
    {0x800000, "+Unload"},
    {0x1000000, "-Unload2T"},
    {0x2000000, "-C Unload"},
    {0x4000000, "-Y Unload"},
    {0x8000000, "-Unload2C"},
    {0x10000000, "+Reload"},
    {0x20000000, "-Reload"},
    {0x40000000, "-Slip unload"},
    {0x80000000, "+Bound"},
};
#define KOVRA_STB                                                                                                     \
    {0, "Initial"}, {0x80000, "Buckling"}, {0x100000, "T yield"}, {0x4000000, "T unload"}, {0x8000000, "C unload"}, { \
        0x20000000, "T reload"                                                                                        \
    }
constexpr BranchName kStb[] = {KOVRA_STB};
// The list of STB with the slip lines added. "/S" marks an unloading code of STB with 0x40000000
// on top: 0x4000000 is "T unload" and 0x44000000 "T unload/S".
constexpr BranchName kSsb[] = {
    KOVRA_STB,
    {0x20000, "Slip>C"},
    {0x40000, "T<slip"},
    {0x800000, "C elastic"},
    {0x1000000, "S unload"},
    {0x44000000, "T unload/S"},
    {0x48000000, "C unload/S"},
    {0x80000000, "T elastic"},
};
#undef KOVRA_STB
// BS4; three codes are named apart.
constexpr BranchName kBs4[] = {
    {0, "Initial"},       {0x20000, "+Slip"},      {0x40000, "-Slip"},       {0x80000, "+Yield"},
    {0x100000, "-Yield"}, {0x1000000, "S unload"}, {0x40080000, "+Yield/S"}, {0x40100000, "-Yield/S"},
};
constexpr BranchName kEs2[] = {
    {0, "Initial"},          {0x20000, "+Slip"},       {0x40000, "-Slip"},
    {0x1000000, "S unload"}, {0x10000000, "+Elastic"}, {0x20000000, "-Elastic"},
};
// Codes do not keep their meaning from list to list: 0x140000 is "Sudden crack" here but "T-crack"
// in the concrete lists, and 0x100000 is "-Slip" here but "T-zero" there. Check the model's own
// branches before copying a name across.
constexpr BranchName kAc2[] = {
    {0, "Elastic"},
    {0x20000, "+Degrade"},
    {0x40000, "Crack"},
    {0x80000, "Descending"},
    {0x100000, "-Slip"},
    {0x140000, "Sudden crack"},
    {0x200000, "Ultimate"},
    {0x210000, "Died"},
    {0x800000, "-Unload"},
    {0x1000000, "Inner unload"},
    {0x2000000, "Crack unload"},
    {0x4000000, "+Unload"},
    {0x8000000, "Ult.unload"},
    {0x10000000, "RSD unload"},
    {0x20000000, "+Reload 2P"},
    {0x40000000, "+Slip"},
    {0x80000000, "-Reload 2C"},
    {0x80080000, "RSD"},
};
// The negative side has 0x80000000 set, with one more bit for the stretch. These bits do not
// follow the numbering of the stretches: "-Third" has the lowest one, 0x800000, and "-First" the
// next, 0x1000000.
constexpr BranchName kBd3[] = {
    {0, "Initial"},          {0x20000, "+Crack"},       {0x80000, "+Yield"},        {0x200000, "+Ultimate"},
    {0x210000, "+Died"},     {0x1000000, "+Unload/R"},  {0x2000000, "+2nd unload"}, {0x4000000, "+Unload"},
    {0x10000000, "+Reload"}, {0x20000000, "+P reload"}, {0x40000000, "+Zero"},      {0x80800000, "-Third"},
    {0x81000000, "-First"},  {0x82000000, "-Second"},   {0x84000000, "-Fourth"},    {0x88000000, "-Fifth"},
};
// Unlike kBd3, one code serves both directions off the skeleton, so these entries are signed from
// the model mark: 0x4000000 reads "+Unload" or "-Unload".
constexpr BranchName kBd4[] = {
    {0, "Initial"},
    {0x20000, "+Crack"},
    {0x40000, "-Crack"},
    {0x80000, "+Yield"},
    {0x100000, "-Yield"},
    {0x200000, "+Ultimate"},
    {0x210000, "+Died"},
    {0x400000, "-Ultimate"},
    {0x410000, "-Died"},
    {0x800000, "S unload", true},
    {0x1000000, "Unload/R", true},
    {0x2000000, "2nd unload", true},
    {0x4000000, "Unload", true},
    {0x10000000, "Reload", true},
    {0x20000000, "P reload", true},
    {0x40000000, "Slip", true},
    {0x80000000, "Reload/P", true},
};
constexpr BranchName kSg3[] = {
    {0, "Initial"},        {0x20000, "Second"},    {0x80000, "Ultimate"},
    {0x4000000, "Unload"}, {0x10000000, "Reload"}, {0x80000000, "Gap"},
};
// 0x80000000 is combined with the code of a skeleton stretch: with 0x20000 ("Second") it gives "SR
// 2nd", with 0x80000 ("Third") "SR 3rd" and with 0x200000 ("Ultimate") "SR ultimate". On its own
// it is "SR 1st". In the same way 0x2000000 turns an unloading line into its second one, 0x8000000
// into 0xA000000.
constexpr BranchName kSga[] = {
    {0, "Initial"},
    {0x20000, "Second"},
    {0x40000, "Gap"},
    {0x80000, "Third"},
    {0x200000, "Ultimate"},
    {0x210000, "Died"},
    {0x800000, "LDRC unload"},
    {0x4000000, "UDRC unload"},
    {0x6000000, "UDRC 2unload"},
    {0x8000000, "Unload"},
    {0xA000000, "2nd unload"},
    {0x10000000, "LDRC"},
    {0x20000000, "UDRC"},
    {0x40000000, "Side shear"},
    {0x80000000, "SR 1st"},
    {0x80020000, "SR 2nd"},
    {0x80080000, "SR 3rd"},
    {0x80200000, "SR ultimate"},
};
constexpr BranchName kMasing[] = {
    {0, "Initial"}, {0x4000000, "Down HC"}, {0x8000000, "Up HC"}, {0x10000000, "+Skeleton"}, {0x20000000, "-Skeleton"},
};
constexpr BranchName kSbc[] = {
    {0, "Elastic"},
    {0x20000, "+Plastic"},
    {0x40000, "-Plastic"},
    {0x80000, "+Buckling"},
    {0x100000, "-Buckling"},
    {0x1000000, "Unloading"},
    {0x4000000, "+Unloading"},
    {0x8000000, "-Unloading"},
    {0x40000000, "Slip 2-peak"},
    {0x80000000, "Slip 2+peak"},
};
// 0x10000 stands alone here, while other lists add it to a yield or ultimate code. As codes must
// match in full, 0x210000, "+Died" elsewhere, has no name in this list.
constexpr BranchName kWp5[] = {
    {0, "Elastic"},
    {0x10000, "! Died"},
    {0x20000, "+2degrading"},
    {0x40000, "-2degrading"},
    {0x80000, "+descending"},
    {0x100000, "-descending"},
    {0x200000, "+Ultimate"},
    {0x400000, "-Ultimate"},
    {0x800000, "+1degrading"},
    {0x1000000, "Unloading"},
    {0x2000000, "-1degrading"},
    {0x4000000, "+Unloading"},
    {0x8000000, "-Unloading"},
    {0x10000000, "To +peak"},
    {0x20000000, "To -peak"},
    {0x40000000, "Slip 2-peak"},
    {0x80000000, "Slip 2+peak"},
};
constexpr BranchName kVh1[] = {
    {0, "Elastic"},
    {0x200000, "+B1unload"},
    {0x400000, "-B1unload"},
    {0x800000, "-R.loading"},
    {0x1000000, "In.loading"},
    {0x4000000, "+Unloading"},
    {0x8000000, "-Unloading"},
    {0x10000000, "To +peak"},
    {0x20000000, "To -peak"},
    {0x80000000, "+R.loading"},
};
// Beyond "S max" a skeleton code has one more bit: 0x280000 is 0x80000 with 0x200000, and 0x500000
// is 0x100000 with 0x400000. Neither added bit is listed alone.
constexpr BranchName kRubber[] = {
    {0, "ELastic"},
    {0x20000, "+2nd"},
    {0x40000, "-2nd"},
    {0x80000, "+Skeleton"},
    {0x100000, "-Skeleton"},
    {0x280000, ">+S max"},
    {0x500000, "<-S max"},
    {0x800000, "E unload", true},
    {0x2000000, "Unload", true},
    {0x4000000, "S unload", true},
    {0x80000000, "L unload"},
};
// Each side has unloading codes of its own, so no entry needs the mark. 0x4000000 is "+Unload"
// here, whereas kRubber has the signed "S unload" on the same code.
constexpr BranchName kCurvedRubber[] = {
    {0, "ELastic"},          {0x20000, "+2nd"},         {0x40000, "-2nd"},         {0x80000, "+Skeleton"},
    {0x100000, "-Skeleton"}, {0x280000, ">+S max"},     {0x500000, "<-S max"},     {0x4000000, "+Unload"},
    {0x8000000, "-Unload"},  {0x10000000, "+L unload"}, {0x20000000, "-L unload"},
};

// The result is a view of one of the arrays above, which live for the whole run. A model without a
// case gets an empty list, and Looked then answers "! Error" for every code, 0 included. A new
// model needs a case here or a branch of its own in HdRuleStateName.
Names NamesOf(HdModel model) {
    switch (model) {
        using enum HdModel;
        case SSC: return kSsc;
        case SST: return kSst;
        case SE3:
        case SS3:
        case ST3: return kSteel;
        case SR3: return kSr3;
        case SR4:
        case RO4: return kHardening;
        case CE2:
        case CE4: return kConcrete;
        case CE3: return kCe3;
        case CS2:
        case CS3:
        case CS4: return kCyclicConcrete;
        case BL2:
        case OO3:
        case OO4:
        case PO3:
        case PO4:
        case RO3: return kListA;
        case RO2: return kRo2;
        case CL2: return kCl2;
        case TL3: return kTl3;
        case DT3: return kDt3;
        case DT7:
        case DTN:
        case EL2:
        case EL3:
        case EL4: return kDt7;
        case CP2:
        case CP3:
        case CP4:
        case CP7: return kCp;
        case SB2:
        case SL2:
        case SL3: return kSlip;
        case KV3:
        case KV4:
        case KV7:
        case AF1:
        case AM1:
        case AM2: return kPeak;
        case SD4: return kSd4;
        case SD5: return kSd5;
        case LY2:
        case LY3: return kLy;
        case AE1: return kAe1;
        case AS1:
        case AS2: return kAs;
        case STB: return kStb;
        case SSB: return kSsb;
        case BS4: return kBs4;
        case ES2: return kEs2;
        case AC2: return kAc2;
        case BD3: return kBd3;
        case BD4: return kBd4;
        case SG3: return kSg3;
        case SGA: return kSga;
        case SHD:
        case SRO: return kMasing;
        case SBC: return kSbc;
        case WP5: return kWp5;
        case VH1: return kVh1;
        case LRB:
        case LRS:
        case HM3:
        case HM4:
        case HM5:
        case HE4:
        case HE6:
        case HNT:
        case HY6:
        case HY4:
        case HTG: return kRubber;
        case FRB:
        case FRS: return kCurvedRubber;
        default: return {};
    }
}

/// The bits of the flags whose presence puts the loading direction in front of every name of the model, named or
/// not; none for models whose lists sign single names.
struct SignGroup {
    // Zero switches the group off, since no flags word then has a bit in common with it.
    std::uint32_t any = 0;
    std::uint32_t none = 0;  ///< while none of these is set
};

// Lets TL3 share a case with SS3 and ST3 in SignGroupOf. Should one of the two enumerations be
// renumbered, the build stops here instead of the panel losing or misplacing signs.
static_assert(BitsOf(PivotBranch::UnloadFromReload, PivotBranch::UnloadFromCrack, PivotBranch::UnloadFromYield) ==
              BitsOf(Tl3Branch::UnloadFromReload, Tl3Branch::UnloadFromCrack, Tl3Branch::UnloadFromYield));

SignGroup SignGroupOf(HdModel model) {
    switch (model) {
        using enum HdModel;
        // The unloading lines, which TL3 numbers as the pivot rules of SS3 and ST3 do; SE3 has none.
        case SE3:
        case SS3:
        case TL3:
        case ST3:
            return {BitsOf(PivotBranch::UnloadFromReload, PivotBranch::UnloadFromCrack, PivotBranch::UnloadFromYield)};
        case CL2: return {BitsOf(Cl2Branch::UnloadFromReload, Cl2Branch::UnloadFromYield)};
        case DT7:
        case DTN:
        case EL2:
        case EL3:
        // The unloading and reloading lines of the list, "U unload" among them, which none of these rules takes.
        case EL4: return {0x3F800000};
        case CP2:
        case CP3:
        case CP4:
        // Every line that unloads, slips or takes a secant, while it is not one of the reloads.
        case CP7:
            // Several reloads share bits with the lines of the first set: "+Reload P" is
            // 0x10800000, and 0x800000 alone is "Unload/S". Without the second set such a name
            // would get another sign in front of the one it has.
            return {BitsOf(CpBranch::Secant, CpBranch::Slip, CpBranch::UnloadFromUltimate, CpBranch::UnloadFromYield,
                           CpBranch::UnloadFromCrack, CpBranch::UnloadFromReload, CpBranch::UnloadFromSlip),
                    BitsOf(CpBranch::ReloadPositive, CpBranch::ReloadNegative)};
        default: return {};
    }
}

constexpr std::uint32_t kLoadsPositive = static_cast<std::uint32_t>(HdFlag::ModelMark);

/// The branch code of a flags word: its high half.
constexpr std::uint32_t BranchCode(std::uint32_t word) {
    // The low half holds flags that do not select a branch. They have to be masked off before a
    // code is compared, or a listed branch would no longer match once one of them is set.
    return word & static_cast<std::uint32_t>(HdFlag::Branch);
}
constexpr std::string_view kUnnamed = "! Error";

// Without the mark the result has "-", never a bare name, so this is only for names that have a
// direction. Pass the whole flags word: the mark is not part of the branch code, and BranchCode
// would remove it.
std::string Signed(std::uint32_t word, std::string_view name) {
    return ((word & kLoadsPositive) ? "+" : "-") + std::string(name);
}

/// The name of the branch in the model's list; the list's own signs, not those of a sign group.
std::string Looked(Names names, std::uint32_t word) {
    const std::uint32_t branch = BranchCode(word);
    const auto found = std::ranges::find(names, branch, &BranchName::code);
    // Reached for an unlisted code and for an empty list. The text is returned without a sign, but
    // HdRuleStateName may still put one in front when the model's sign group matches the word.
    if (found == names.end()) return std::string(kUnnamed);
    return found->isSigned ? Signed(word, found->name) : std::string(found->name);
}

// Builds the text from the direction, "Seg" and the segment, for example "+Seg3" or "-Seg-last".
// The open bit is tested first and must then be the whole code: open together with another branch
// bit is no known state and gives "! Error", as does a code of 0.
std::string Em0Name(std::uint32_t word) {
    constexpr std::uint32_t kOpen = BitsOf(Em0Branch::Open);
    if (!(word & kOpen)) {
        std::string name = Signed(word, "Seg");
        const std::uint32_t branch = BranchCode(word);
        for (const auto& [code, segment] : {std::pair{Em0Branch::Segment1, "1"}, std::pair{Em0Branch::Segment2, "2"},
                                            std::pair{Em0Branch::Segment3, "3"}, std::pair{Em0Branch::Segment4, "4"},
                                            std::pair{Em0Branch::Segment5, "-last"}}) {
            if (branch == BitsOf(code)) return name + segment;
        }
        // "Seg" alone names no segment.
    } else if (BranchCode(word) == kOpen) {
        return "Gap";
    }
    return std::string(kUnnamed);
}

/// DT3 adds "Ex" where the reload towards the side that the line heads for has been aimed anew.
std::string Dt3Name(std::uint32_t word) {
    // An unloading line heads for the opposite side and a reload for its own, so the two look at
    // different bits. With only the negative bit set, unloading from the positive side is
    // "+UnloadEx", but reloading towards the positive side stays "+Reload".
    const bool reaimedPositive = word & Dt3ReaimedBit(Side::Positive).ToWord();
    const bool reaimedNegative = word & Dt3ReaimedBit(Side::Negative).ToWord();
    switch (BranchCode(word)) {
        case BitsOf(Dt3Branch::UnloadFromPositive): return reaimedNegative ? "+UnloadEx" : "+Unload";
        case BitsOf(Dt3Branch::UnloadFromNegative): return reaimedPositive ? "-UnloadEx" : "-Unload";
        case BitsOf(Dt3Branch::ReloadPositive): return reaimedPositive ? "+ReloadEx" : "+Reload";
        case BitsOf(Dt3Branch::ReloadNegative): return reaimedNegative ? "-ReloadEx" : "-Reload";
        default: return Looked(kDt3, word);
    }
}

std::string Sd4Name(HdModel model, std::uint32_t word) {
    // A negative mark on every line off the skeleton: those of SD5, which hold those of SD4.
    constexpr std::uint32_t kOffSkeleton =
        BitsOf(Sd5Branch::UnloadToSlipForce, Sd5Branch::UnloadFromReload, Sd5Branch::ReloadToCrack,
               Sd5Branch::ReloadToYield, Sd5Branch::ReloadToUltimate, Sd5Branch::ReloadToInterrupted,
               Sd5Branch::ReloadToTarget, Sd5Branch::Slip, Sd5Branch::UnloadAfterSlip);
    // Without the mark, a skeleton name keeps the sign it has in the list, so 0x40000 stays
    // "-Crack", while an unsigned line such as "Unload" becomes "-Unload". One mask can serve both
    // models because the lines of SD4 lie within those of SD5.
    const std::string mark = (word & kLoadsPositive) ? "+" : (word & kOffSkeleton) ? "-" : "";
    // Code 0 has no entry in kSd4 or kSd5 and must be handled before the look-up. It has no
    // off-skeleton bit either, so `mark` is empty without the model mark and the minus has to come
    // from the text itself.
    if (BranchCode(word) == 0) return mark + ((word & kLoadsPositive) ? "Elastic" : "-Elastic");
    return mark + Looked(model == HdModel::SD4 ? Names(kSd4) : Names(kSd5), word);
}

std::string AsName(HdModel model, const HdRecord* record, std::uint32_t word) {
    // kAs has no entry for this code, because its name needs the record and a flag as well. Every
    // other code takes the plain look-up.
    if (BranchCode(word) != BitsOf(AxialStiffnessBranch::CompressionYield)) return Looked(kAs, word);
    // There may be no record; the ratio then counts as 0, which means no yielding for AS1 but
    // yielding for AS2.
    const float closedRatio = record ? HdAs<AxialStiffnessHd>(*record).closedRatio : 0;
    // The two models read the ratio differently. 0.5 yields in both, 0 only in AS2, and 1.0 only
    // in AS1.
    const bool yields = model == HdModel::AS1 ? closedRatio != 0 : closedRatio < 1.0f;
    // It yields once it has been in tension.
    return (word & BitsOf(HdFlag::ReachedCrackNegative)) && yields ? "+Yield" : "Over";
}

// Three codes stand for lines between two points whose ends depend on the direction, so the mark
// selects a whole name instead of adding a sign. The remaining codes have fixed names in kBs4.
std::string Bs4Name(std::uint32_t word) {
    const bool positive = word & kLoadsPositive;
    switch (BranchCode(word)) {
        case BitsOf(Bs4Branch::LineToSlide): return positive ? "-S ~ +Y" : "-Y ~ +S";
        case BitsOf(Bs4Branch::LineFromYield): return positive ? "-Y/S ~ +Y" : "-Y ~ +Y/S";
        case BitsOf(Bs4Branch::LineFromFallingYield): return positive ? "-Y ~ +Y/S" : "-Y ~ +Y";
        default: return Looked(kBs4, word);
    }
}

// Names the stretch of a damper from its parameters first, then from flags or the deformation, as
// its exponent decides whether there are separate stretches at all. The caller has to make sure
// that there is a record, since it is read through a reference. The record must be that of
// `model`: HdAs picks the layout by the type named here.
std::string DamperName(HdModel model, const HdRecord& record, const HdStateRecord& state) {
    // EF1 and EF2 are on the crack stretch of a side beyond their relief velocity, and EF2 on the yield stretch
    // beyond Vy.
    constexpr std::uint32_t kBeyondReliefPositive = BitsOf(HdFlag::CrackPositive);
    constexpr std::uint32_t kBeyondReliefNegative = BitsOf(HdFlag::CrackNegative);
    const std::uint32_t word = state.flags.ToWord();
    const bool negative = state.deformation < 0;
    switch (model) {
        case HdModel::EF1: {
            const auto& hd = HdAs<Ef1Hd>(record);
            // The exponent is compared exactly, here and below, so only a stored 0 or 1 selects
            // these names. A deformation of 0 counts as positive and gives "+Fy".
            if (hd.exponent == 0) return negative ? "-Fy" : "+Fy";
            if (hd.exponent == 1.0f) return "Linear";
            // With an initial stiffness there is a linear stretch up to the relief velocity, and
            // the flags tell whether the state is past it. With neither flag set it is still
            // "Linear".
            if (hd.initialStiffness != 0) {
                return (word & kBeyondReliefNegative)   ? "-Exponent"
                       : (word & kBeyondReliefPositive) ? "+Exponent"
                                                        : "Linear";
            }
            return negative ? "+Exponent" : "-Exponent";
        }
        case HdModel::EF2: {
            const float exponent = HdAs<Ef2Hd>(record).exponent;
            // The yield flags come before any look at the exponent: beyond Vy the stretch is
            // linear whatever the exponent is. With an exponent of 0 and the positive flag set,
            // the name is "+Linear" and not "+Fy".
            if (word & BitsOf(HdFlag::YieldPositive)) return "+Linear";
            if (word & BitsOf(HdFlag::YieldNegative)) return "-Linear";
            if (exponent == 1.0f) return "Initial";
            if (exponent == 0) return negative ? "-Fy" : "+Fy";
            if (exponent < 1.0f) {
                return (word & kBeyondReliefNegative)   ? "-Exponent"
                       : (word & kBeyondReliefPositive) ? "+Exponent"
                                                        : "Initial";
            }
            return negative ? "+Exponent" : "-Exponent";
        }
        case HdModel::EFL: {
            const auto& hd = HdAs<EflHd>(record);
            // The exponent works the other way round than in EF1: 0 is "Elastic" and 1 the
            // constant "Fy", where EF1 has "Fy" at 0 and "Linear" at 1. Both names need a decay of
            // 0; otherwise the linear limit decides.
            if (hd.exponent == 0 && hd.exponentDecay == 0) return "Elastic";
            if (hd.exponent == 1.0f && hd.exponentDecay == 0) return negative ? "-Fy" : "+Fy";
            // The limit itself still belongs to the initial stretch. With a limit of 2, a
            // deformation of -2.5 is "-Exponent", 2 is "Initial" and 2.5 is "+Exponent".
            if (state.deformation < -hd.linearLimit) return "-Exponent";
            return state.deformation > hd.linearLimit ? "+Exponent" : "Initial";
        }
        default: return std::string(kUnnamed);
    }
}

std::string VelocityName(HdModel model, const HdStateRecord& state) {
    const std::uint32_t word = state.flags.ToWord();
    switch (model) {
        case HdModel::VED:
            // The tests run from the last stage back to the first, and the first match wins. A
            // state that has reached its ultimate stays "Ultimate" even if the softening or crack
            // flag is set too.
            if (word & BitsOf(HdFlag::ReachedUltimate)) return "Ultimate";
            if (word & BitsOf(kVedSoftening)) return state.deformation >= 0 ? "+Loading" : "-Loading";
            return (word & BitsOf(HdFlag::ReachedCrack)) ? "Linear" : "Initial";
        case HdModel::VH1:
            // The skeleton is named here and not through the list, because its text also depends
            // on whether the first loop is done: until then it has "Ini." in it.
            if (BranchCode(word) == BitsOf(Vh1Branch::SkeletonPositive)) {
                return (word & BitsOf(kVh1FirstLoopDone)) ? "+Loading" : "+Ini.loading";
            }
            if (BranchCode(word) == BitsOf(Vh1Branch::SkeletonNegative)) {
                return (word & BitsOf(kVh1FirstLoopDone)) ? "-Loading" : "-Ini.loading";
            }
            return Looked(kVh1, word);
        case HdModel::VH2:
        case HdModel::VH3:
            // The envelope's codes are those of the side with the envelope's bit.
            if (word & BitsOf(EnvelopeBranch::EnvelopePositive) & BitsOf(EnvelopeBranch::EnvelopeNegative)) {
                // Must come before the two tests below. An envelope code contains the bit of its
                // side, so those tests would match it too and call it unloading.
                return (word & BitsOf(EnvelopeBranch::InsideToNegative)) ? "-loading" : "+Loading";
            }
            if (word & BitsOf(EnvelopeBranch::InsideToPositive)) return "+unloading";
            if (word & BitsOf(EnvelopeBranch::InsideToNegative)) return "-Unloading";
            return BranchCode(word) == 0 ? "Initial" : std::string(kUnnamed);
        case HdModel::SLD:
            // Each branch is compared as a whole code, so a combination of them falls through to
            // "! Error". Sticking has two names, and the flag beyond the limit tells them apart.
            if (BranchCode(word) == BitsOf(SlidingBranch::Sticking)) {
                return (word & BitsOf(HdFlag::SlidingBeyondLimit)) ? "Still" : "ELastic";
            }
            if (BranchCode(word) == BitsOf(SlidingBranch::Floating)) return "floating";
            if (BranchCode(word) == BitsOf(SlidingBranch::SlidingPositive)) return "+Sliding";
            if (BranchCode(word) == BitsOf(SlidingBranch::SlidingNegative)) return "-Sliding";
            return std::string(kUnnamed);
        default: return std::string(kUnnamed);
    }
}

}  // namespace

// Decides in three steps: refuse a code that has no rule, let a model with special names answer
// for itself, and take the remaining ones from their list with the sign group applied. The result
// is always a text that can be shown; a failure appears as a text starting with "!".
std::string HdRuleStateName(unsigned code, const HdTestedParameters& tested, const HdStateRecord& state) {
    // The range is checked before the cast to HdModel, so that the switches below see only numbers
    // under the model count.
    if (code >= kHdModelCount || code == IndexOf(HdModel::EL1)) return "! HN error";
    const auto model = static_cast<HdModel>(code);
    const std::uint32_t word = state.flags.ToWord();
    // May be null, as the parameters can be a spring group instead of a record. Whoever uses it
    // below has to check: AsName falls back on a ratio of 0, and the dampers are not entered
    // without it.
    const HdRecord* record = tested.Record();
    switch (model) {
        using enum HdModel;
        case EL0: return (word & BitsOf(El0Branch::Open)) ? "Gap" : Signed(word, "Elastic");
        case EM0: return Em0Name(word);
        // ET1 is open on its positive yield stretch, EC1 on its negative one.
        case ET1: return (word & BitsOf(HdFlag::YieldPositive)) ? "+Yield" : "-Elastic";
        case EC1:
            return (word & BitsOf(HdFlag::YieldNegative)) ? "-Yield"
                   : (word & kLoadsPositive)              ? "-Elastic"
                                                          : "+Elastic";
        case DT3: return Dt3Name(word);
        case SD4:
        case SD5: return Sd4Name(model, word);
        case AS1:
        case AS2: return AsName(model, record, word);
        case BS4: return Bs4Name(word);
        case KV3:
        case KV4:
        case KV7:
        case AF1:
        case AM1:
        case AM2:
            // Looked at before the list because the negative text has a blank after its sign,
            // which an entry marked as signed could not produce.
            if (BranchCode(word) == 0x800000) return (word & kLoadsPositive) ? "+S unload" : "- S unload";
            return Looked(kPeak, word);
        case EF1:
        case EF2:
        case EFL: return record ? DamperName(model, *record, state) : std::string(kUnnamed);
        case VED:
        case VH1:
        case VH2:
        case VH3:
        case SLD: return VelocityName(model, state);
        default: break;
    }
    const SignGroup group = SignGroupOf(model);
    // The sign depends on the bits of the word and not on whether a name was found. For DT7 with
    // the mark set, 0x4000000 meets the group and becomes "+Y unload", while 0x80000 does not and
    // stays "+Yield" as listed.
    const bool signs = (word & group.any) && !(word & group.none);
    const std::string name = Looked(NamesOf(model), word);
    return signs ? Signed(word, name) : name;
}

}  // namespace kovra::app
