// Shell side blue, tube side orange, in the drawing, its legend and the records table alike.
#include "report/report_style.hpp"

namespace qalt2morv::page {

// Passed to html_head by both the deck page and the index. The --shell and --tube variables feed
// several places at once: the drawing's side bodies and labels, the left border of the record
// rows, and the first cell of the schedule. Changing a colour there changes it everywhere. In
// print, fonts shrink, the facts list takes four columns and record blocks flow in two columns.
// Each evidence div and record note also runs inline, joined by " | ", so a record's deck lines
// share one line instead of stacking. The raw literal lets the CSS quotes stand unescaped.
const std::string_view kReportStyle = R"css(
@page { size: A4 landscape; margin: 12mm; }
:root { --shell: #1f5c99; --shell-fill: #d3e4f5; --tube: #b4490f; --tube-fill: #fbdcc8; }
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 14px; color: #222;
       margin: 16px 24px; }
h1 { font-size: 22px; margin: 0 0 8px; }
h2 { font-size: 17px; margin: 20px 0 6px; border-bottom: 1px solid #ccc; }
h3 { font-size: 15px; margin: 14px 0 4px; }
dl.facts { display: grid; grid-template-columns: max-content auto; gap: 2px 14px; margin: 0; }
dl.facts dt { font-weight: bold; }
dl.facts dd { margin: 0; white-space: pre-wrap; }
.status-ok { color: #1b6e2a; font-weight: bold; }
.status-failed { color: #b00020; font-weight: bold; }
section.error { border: 2px solid #b00020; padding: 6px 12px; margin-top: 14px; background: #fff3f4; }
table { border-collapse: collapse; }
th, td { border: 1px solid #ccc; padding: 2px 6px; text-align: left; vertical-align: top; }
th { background: #f2f2f2; }
td.value, td.found { font-family: "DejaVu Sans Mono", monospace; white-space: pre-wrap; }
.deck-line { white-space: nowrap; border-bottom: 1px dotted #888; cursor: help; }
.shell-text { color: var(--shell); font-weight: bold; }
.tube-text { color: var(--tube); font-weight: bold; }
tr.shell-side td:first-child { border-left: 4px solid var(--shell); }
tr.tube-side td:first-child { border-left: 4px solid var(--tube); }
figure { margin: 0; break-inside: avoid; page-break-inside: avoid; }
svg.drawing { width: 100%; max-width: 1100px; height: auto; display: block; }
svg .outline { fill: #fff; stroke: #222; stroke-width: 1.5; }
svg .outline.heavy { stroke-width: 4; }
svg .flange, svg .cover { fill: #e8e8e8; }
svg .packing { fill: #bbb; stroke: #222; stroke-width: 1; }
svg .ring { fill: #999; stroke: #222; stroke-width: 1; }
svg .bore { fill: none; stroke: #666; stroke-width: 1; stroke-dasharray: 4 3; }
svg .inner { fill: #f4f4f4; stroke: #555; stroke-width: 1.2; }
svg .tubesheet { fill: #777; stroke: #222; stroke-width: 1; }
svg .tubes { fill: none; stroke: #777; stroke-width: 1.2; }
svg .baffle { stroke: #222; stroke-width: 3; stroke-dasharray: 10 4; }
svg .axis { stroke: #555; stroke-width: 1; stroke-dasharray: 18 4 3 4; }
svg .belt { fill: #efe3b8; stroke: #7a6420; stroke-width: 1.5; }
svg .header { fill: #eee; }
svg .fan { fill: #ddd; stroke: #222; stroke-width: 1.2; }
svg .plenum { fill: none; stroke: #888; stroke-width: 1; }
svg .shaft { stroke: #222; stroke-width: 2; }
svg .leader { fill: none; stroke: #888; stroke-width: 0.8; }
svg .label { font-size: 12px; font-weight: bold; }
svg .caption { font-size: 13px; }
svg .top-arrow { stroke: #222; stroke-width: 2; }
svg .top-arrow-head { fill: #222; }
svg .top-label { font-size: 13px; font-weight: bold; }
svg .legend { font-size: 11px; fill: #333; }
svg .flow { fill: #222; }
svg .marker { fill: #222; }
svg .marker-line { stroke: #222; stroke-width: 1.5; }
svg .body-legend { fill: #fff; stroke: #222; stroke-width: 1; }
svg .shell-side .body, svg .shell-side-swatch { fill: var(--shell-fill); stroke: var(--shell); stroke-width: 1.5; }
svg .tube-side .body, svg .tube-side-swatch { fill: var(--tube-fill); stroke: var(--tube); stroke-width: 1.5; }
svg .shell-side .label { fill: var(--shell); }
svg .tube-side .label { fill: var(--tube); }
svg .dome .label { fill: #7a6420; }
.sheet-columns { display: flex; flex-wrap: wrap; gap: 8px 24px; align-items: flex-start; }
table.sheet th { text-align: left; font-weight: normal; background: #f7f7f7; }
table.sheet .v.blank { color: #999; }
.type-written { font-weight: bold; }
table.schedule tr.shell-side td:first-child { border-left: 4px solid var(--shell); color: var(--shell); font-weight: bold; }
table.schedule tr.tube-side td:first-child { border-left: 4px solid var(--tube); color: var(--tube); font-weight: bold; }
table.flags td.rule { font-family: "DejaVu Sans Mono", monospace; color: #8a4b00; }
.evidence { margin: 0 0 1px; }
.evidence .deck-line { border-bottom: none; cursor: auto; }
code.deck-text { display: block; white-space: pre-wrap; word-break: break-all; color: #444;
                 font-family: "DejaVu Sans Mono", monospace; font-size: 0.9em; margin-left: 1em; }
.line-one { color: #666; font-size: 0.9em; }
.record-note { color: #7a4a00; font-size: 0.9em; }
.folder { color: #666; }
table.index td { max-width: 32em; overflow-wrap: anywhere; }
@media print {
  body { margin: 0; font-size: 7px; line-height: 1.1; }
  h1 { font-size: 13px; margin: 0 0 2px; }
  h2 { font-size: 10px; margin: 4px 0 2px; break-after: avoid; }
  h3 { font-size: 9px; margin: 3px 0 1px; break-after: avoid; }
  th, td { padding: 0 3px; }
  dl.facts { grid-template-columns: max-content auto max-content auto; }
  svg.drawing { max-height: 95mm; width: auto; max-width: 100%; }
  tr { break-inside: avoid; }
  #drawing { break-before: avoid; }
  .record-blocks { column-count: 2; column-gap: 6mm; }
  .record-blocks table { width: 100%; }
  .record-blocks h3 { break-inside: avoid; }
  code.deck-text { display: inline; margin-left: 0.4em; }
  .evidence { display: inline; }
  .evidence + .evidence::before { content: " | "; color: #999; }
  .deck-line { border-bottom: none; }
  .record-note { display: inline; }
  .record-note::before { content: " | "; color: #999; }
  .line-one { font-size: 1em; }
}
)css";

}  // namespace qalt2morv::page
