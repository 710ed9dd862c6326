// Building the headless front end from its script, or opening the window.
#include "app/front_end_choice.h"

#include <fstream>
#include <iterator>
#include <variant>

#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/script.h"
#include "startup/platform/program_exit.h"

namespace ruvo {

namespace {

FrontEndChoice failure(std::string error, int status) {
  FrontEndChoice choice;
  choice.error = std::move(error);
  choice.status = status;
  return choice;
}

FrontEndChoice headless(const Options& options) {
  std::string text;
  std::string source = "--keys";
  if (options.script) {
    std::ifstream in(*options.script, std::ios::binary);
    if (!in) return failure("cannot read the script " + options.script->string(), kExitUsage);
    text.assign(std::istreambuf_iterator<char>(in), {});
    source = options.script->string();
  } else if (options.keys) {
    text = *options.keys;
  }
  std::variant<Script, ScriptError> parsed = parse_script(text);
  if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
    return failure(source + ":" + std::to_string(error->line) + ":" +
                       std::to_string(error->column) + ": " + error->message,
                   kExitUsage);
  }
  FrontEndChoice choice;
  choice.front_end = std::make_unique<HeadlessFrontEnd>(std::move(std::get<Script>(parsed)));
  return choice;
}

}  // namespace

FrontEndChoice choose_front_end(const Options& options, const std::string&) {
  if (options.headless) return headless(options);
  return failure("the window is not available in this build; use --headless", kExitFatal);
}

}  // namespace ruvo
