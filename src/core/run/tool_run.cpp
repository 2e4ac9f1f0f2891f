/*
 * Runs one tool over its inputs into a single output line file: it checks the inputs and output
 * names, opens the output, hands it with a progress record to the work callback, then closes and
 * places the file. The run record goes to the host when the work, closing or placing raises and
 * when the run succeeds. A missing input returns before any output is opened.
 */
#include "core/run/tool_run.h"

#include <optional>

#include "core/run/failure.h"
#include "core/run/run_cancelled.h"
#include "core/run/run_frame.h"

namespace vendral {

RunOutcome RunTool(RunHost& host, const ToolPlan& plan, const ToolWork& work) {
  NormalizeOutputFolder(host);
  if (plan.order.folder == RunOrder::Folder::kBeforeInputCheck) EnsureOutputFolder(host);
  // Only the first input names the output.
  const std::string output_name = MakeOutputFileName(host, plan.inputs.front(), plan.tag, plan.extension);
  for (const std::string& input : plan.inputs) {
    if (!IsExistingFile(input)) {
      host.ShowNotice(plan.missing_text);
      return RunOutcome::kMissingInput;
    }
  }
  if (plan.order.folder == RunOrder::Folder::kAfterInputCheck) EnsureOutputFolder(host);
  std::optional<BusyCursor> busy;
  if (plan.order.cursor == RunOrder::Cursor::kBusy) busy.emplace(host);

  LineFile output(output_name, OutputTarget(host));
  const bool never_overwrite = plan.order.overwrite == LineFile::Overwrite::kNever;
  if (never_overwrite && !output.WritesStandardOutput() && IsExistingFile(output_name)) {
    throw IoError(IoError::kNotOpen).SetFile(output_name, true);
  }
  for (const std::string& file : plan.never_overwritten) {
    if (IsExistingFile(file)) throw IoError(IoError::kNotOpen).SetFile(file, true);
  }
  output.SetLineBreak(plan.line_break);
  // The output is written on its own thread only when more than one reading thread is set.
  output.SetWriteBehind(host.ReadingSettings().threads > 1);
  output.OpenForWriting();
  RunProgress progress(host, plan.name, plan.inputs.front(), plan.readings);
  bool held_record = false;
  try {
    try {
      held_record = work(output, progress);
    } catch (const RunCancelled&) {
      output.Discard();
      throw;
    } catch (...) {
      // A refused write still waiting on the thread is raised before the work's own failure, so a
      // full disk met first is what gets reported, as without the thread.
      output.CheckWrites();
      throw;
    }
    // The work may already have closed the output, and Close on a closed file raises 103.
    if (output.IsOpen()) output.Close();
    if (!output.PutInPlace(plan.order.overwrite)) throw IoError(IoError::kNotOpen).SetFile(output_name, true);
  } catch (...) {
    host.RecordRun(progress.record());
    throw;
  }
  if (!output.WritesStandardOutput()) progress.record().output = output_name;
  host.RecordRun(progress.record());
  busy.reset();
  if (!held_record) host.NoteNoRecord(plan.inputs.front());
  ReportDone(host);
  return RunOutcome::kDone;
}

}  // namespace vendral
