// ruvo-man README.md VERSION -o ruvo.6: the manual page ruvo(6) from the README, so the two
// say the same. From the section "## The command line": the first indented block is the
// synopsis, the table of options the OPTIONS, a paragraph that begins "Exit status:" the EXIT
// STATUS, the subsections "### Files" and "### Environment" the FILES and ENVIRONMENT, and the
// rest the DESCRIPTION. The section "## Playing" follows as PLAYING, with the keys of the
// window and the terminal and ruvo's own / commands. In every part, "### " headings are
// subsections, tables' rows are tagged paragraphs, "- " items are bulleted and indented
// blocks are examples kept as they stand.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kCommandLine = "## The command line";
constexpr std::string_view kPlaying = "## Playing";
constexpr std::string_view kExitStatus = "Exit status:";

// Text for roff: backslashes and minus signs escaped, `code` in bold, **strong** in bold.
std::string roff(std::string_view text) {
  std::string out;
  bool code = false, strong = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '`') {
      out += code ? "\\fR" : "\\fB";
      code = !code;
    } else if (!code && c == '*' && i + 1 < text.size() && text[i + 1] == '*') {
      out += strong ? "\\fR" : "\\fB";
      strong = !strong;
      ++i;
    } else if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (code || strong) out += "\\fR";
  // A line may not begin with a control character.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::vector<std::string> table_cells(std::string_view row) {
  std::vector<std::string> cells;
  size_t start = 1;
  while (start < row.size()) {
    const size_t end = row.find('|', start);
    if (end == std::string_view::npos) break;
    std::string_view cell = row.substr(start, end - start);
    while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
    cells.emplace_back(cell);
    start = end + 1;
  }
  return cells;
}

// The lines of the README section that begins with `heading`, up to the next "## ".
std::vector<std::string> section(const std::vector<std::string>& readme, std::string_view heading) {
  std::vector<std::string> lines;
  bool inside = false;
  for (const std::string& line : readme) {
    if (line.starts_with("## ")) {
      if (inside) break;
      inside = line == heading;
      continue;
    }
    if (inside) lines.push_back(line);
  }
  return lines;
}

// Markdown blocks to roff: paragraphs, "- " items, tables as tagged paragraphs (the header
// row left out), indented examples, "### " subsections.
class Roff {
 public:
  void line(const std::string& text) {
    if (text.starts_with("    ")) {
      end_paragraph();
      if (!example_) out_ += ".PP\n.nf\n";
      example_ = true;
      out_ += roff(text.substr(4)) + "\n";
      return;
    }
    end_example();
    if (text.starts_with("### ")) {
      end_paragraph();
      out_ += ".SS " + roff(text.substr(4)) + "\n";
    } else if (text.starts_with("|")) {
      end_paragraph();
      const std::vector<std::string> cells = table_cells(text);
      if (header_row_ || cells.empty() || cells[0].starts_with("---")) {
        header_row_ = false;
        return;
      }
      out_ += ".TP\n" + roff(cells[0]) + "\n" + roff(cells.size() > 1 ? cells[1] : "") + "\n";
    } else if (text.empty()) {
      end_paragraph();
      header_row_ = true;
    } else if (text.starts_with("- ")) {
      end_paragraph();
      paragraph_ = text.substr(2);
      item_ = true;
    } else {
      paragraph_ += (paragraph_.empty() ? "" : " ") + text.substr(text.find_first_not_of(' '));
    }
  }
  // The roff so far, every block closed; the writer starts empty again.
  std::string take() {
    end_example();
    end_paragraph();
    header_row_ = true;
    return std::exchange(out_, {});
  }

 private:
  void end_paragraph() {
    if (paragraph_.empty()) return;
    out_ += (item_ ? ".IP \\(bu 2\n" : ".PP\n") + roff(paragraph_) + "\n";
    paragraph_.clear();
    item_ = false;
  }
  void end_example() {
    if (example_) out_ += ".fi\n";
    example_ = false;
  }

  std::string out_, paragraph_;
  bool header_row_ = true, example_ = false, item_ = false;
};

struct Page {
  std::vector<std::string> synopsis;
  std::string description, options, exit_status, files, environment, playing;
};

Page read_page(const std::vector<std::string>& readme) {
  Page page;
  Roff text;
  std::string* into = &page.description;  // where the blocks being written go
  const auto file = [&](std::string* next) {
    *into += text.take();
    into = next;
  };
  bool previous_empty = true;
  for (const std::string& line : section(readme, kCommandLine)) {
    if (page.description.empty() && into == &page.description && line.starts_with("    ") &&
        previous_empty == page.synopsis.empty()) {
      page.synopsis.push_back(line.substr(4));
      previous_empty = false;
      continue;
    }
    if (line == "### Files" || line == "### Environment") {
      file(line == "### Files" ? &page.files : &page.environment);
      previous_empty = true;
      continue;
    }
    if (line.starts_with("### ")) file(&page.description);
    if (line.starts_with("| option")) file(&page.options);
    if (previous_empty && line.starts_with(kExitStatus)) file(&page.exit_status);
    if (line.empty() && (into == &page.options || into == &page.exit_status))
      file(&page.description);
    text.line(line);
    previous_empty = line.empty();
  }
  *into += text.take();
  for (const std::string& line : section(readme, kPlaying)) text.line(line);
  page.playing = text.take();
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || std::string_view(argv[3]) != "-o") {
    std::fputs("usage: ruvo-man README.md VERSION -o ruvo.6\n", stderr);
    return 1;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "ruvo-man: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<std::string> readme;
  for (std::string line; std::getline(in, line);) readme.push_back(line);
  const Page page = read_page(readme);
  if (page.synopsis.empty() || page.options.empty()) {
    std::fprintf(stderr, "ruvo-man: %s has no section \"%s\" with a synopsis and options\n",
                 argv[1], kCommandLine.data());
    return 1;
  }
  std::ostringstream out;
  out << ".TH RUVO 6 \"\" \"ruvo " << roff(argv[2]) << "\" \"Games\"\n"
      << ".SH NAME\nruvo \\- plays illustrated MS\\-DOS text adventures\n"
      << ".SH SYNOPSIS\n.nf\n";
  for (const std::string& line : page.synopsis) out << roff(line) << "\n";
  out << ".fi\n.SH DESCRIPTION\n" << page.description << ".SH OPTIONS\n" << page.options;
  if (!page.playing.empty()) out << ".SH PLAYING\n" << page.playing;
  if (!page.exit_status.empty()) out << ".SH \"EXIT STATUS\"\n" << page.exit_status;
  if (!page.environment.empty()) out << ".SH ENVIRONMENT\n" << page.environment;
  if (!page.files.empty()) out << ".SH FILES\n" << page.files;
  out << ".SH \"SEE ALSO\"\nThe README, installed as \\fI/usr/share/doc/ruvo/README.md\\fR, "
         "tells the same and more: building and installing ruvo, the browser page, scripted "
         "play and building games.\n";
  std::ofstream file(argv[4], std::ios::binary | std::ios::trunc);
  file << out.str();
  if (!file) {
    std::fprintf(stderr, "ruvo-man: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
