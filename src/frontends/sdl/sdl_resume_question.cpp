/*
 * Lays a question over the picture and holds the caller until the player answers. The rows go onto
 * the overlay's question layer, the display draws them, and a loop reads SDL events until a key
 * settles the result. The layer is hidden before the answer is returned or the run is ended.
 */
#include "frontends/sdl/sdl_resume_question.h"

#include <optional>
#include <vector>

#include "frontends/capture/stop_request.h"
#include "frontends/sdl/sdl_display.h"
#include "machine/program_exit.h"

namespace ruvo {
namespace {

constexpr int kQuestionRow = 11;
constexpr int kStopPollMs = 100;
constexpr std::size_t kReasonColumns = 76;

std::vector<std::string> question_rows(const std::string& refusal) {
  if (refusal.empty())
    return {"", "  Continue where you left off?", "", "  Enter: continue, N: new game", ""};
  std::vector<std::string> rows = {"", "  The moment kept for this game cannot be continued:"};
  const std::string reason = refusal + ".";
  // Cuts by length alone, even inside a word. A reason of 100 characters becomes 101 with its full
  // stop and gives rows of 76 and 25.
  for (std::size_t at = 0; at < reason.size(); at += kReasonColumns)
    rows.push_back("  " + reason.substr(at, kReasonColumns));
  rows.insert(rows.end(), {"", "  Enter: new game", ""});
  return rows;
}

}  // namespace

bool ask_to_continue_in_window(SdlDisplay& display, const Ega& ega, const std::string& refusal) {
  Overlay& overlay = display.overlay();
  overlay.show(OverlayLayer::kQuestion, kQuestionRow, question_rows(refusal));
  display.present(ega, true);
  std::optional<bool> answer;
  SDL_Event event;
  while (!answer) {
    // A stop from the terminal (SIGTERM, Ctrl-C there) ends the run here too.
    if (stop_requested()) {
      overlay.hide(OverlayLayer::kQuestion);
      end_run_if_stop_requested();
    }
    // The timeout brings the loop back to the stop check about every 100 ms while no event comes.
    if (!SDL_WaitEventTimeout(&event, kStopPollMs)) continue;
    if (event.type == SDL_QUIT) {
      overlay.hide(OverlayLayer::kQuestion);
      throw ProgramExit{kExitQuit, {}, false};
    }
    if (event.type == SDL_WINDOWEVENT) {
      display.invalidate();
      display.present(ega, true);
    }
    if (event.type != SDL_KEYDOWN) continue;
    const SDL_Keycode code = event.key.keysym.sym;
    // After a refusal Enter also gives false, since there is nothing to continue.
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER) answer = refusal.empty();
    if (code == SDLK_n || code == SDLK_ESCAPE) answer = false;
  }
  overlay.hide(OverlayLayer::kQuestion);
  // The letter typed as the answer is no key for the game.
  SDL_FlushEvent(SDL_TEXTINPUT);
  return answer.value_or(false);
}

}  // namespace ruvo
