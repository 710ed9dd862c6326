// ruvo-man README.md VERSION -o ruvo.6: the manual page ruvo(6) from the README's section
// "## The command line", so the two say the same. In that section the first indented block is
// the synopsis (later ones are examples), paragraphs are the description (one that begins "Exit
// status:" is its own section), "### " headings are subsections, and the table's rows are the
// options.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kSection = "## The command line";
constexpr std::string_view kExitStatus = "Exit status:";

// Text for roff: backslashes and minus signs escaped, `code` in bold.
std::string roff(std::string_view text) {
  std::string out;
  bool code = false;
  for (const char c : text) {
    if (c == '`') {
      out += code ? "\\fR" : "\\fB";
      code = !code;
    } else if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (code) out += "\\fR";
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

struct Page {
  std::vector<std::string> synopsis;
  std::string description, options, exit_status;
};

// Paragraph text goes to the description, or to the exit status once it begins there.
void add_paragraph(Page& page, std::string& paragraph) {
  if (paragraph.empty()) return;
  if (std::string_view(paragraph).starts_with(kExitStatus)) {
    page.exit_status += roff(paragraph) + "\n";
  } else {
    page.description += ".PP\n" + roff(paragraph) + "\n";
  }
  paragraph.clear();
}

Page read_section(std::istream& readme, bool& found) {
  Page page;
  std::string line, paragraph;
  bool inside = false, header_row = true, in_example = false;
  found = false;
  while (std::getline(readme, line)) {
    if (!inside) {
      inside = found = line == kSection;
      continue;
    }
    if (line.starts_with("## ")) break;
    if (in_example && !line.starts_with("    ")) page.description += ".fi\n", in_example = false;
    if (line.starts_with("    ") && page.description.empty() && paragraph.empty()) {
      page.synopsis.push_back(line.substr(4));
    } else if (line.starts_with("    ")) {  // an example, as it stands
      if (!in_example) add_paragraph(page, paragraph), page.description += ".PP\n.nf\n";
      in_example = true;
      page.description += roff(line.substr(4)) + "\n";
      continue;
    } else if (line.starts_with("### ")) {
      add_paragraph(page, paragraph);
      page.description += ".SS " + roff(line.substr(4)) + "\n";
    } else if (line.starts_with("|")) {
      add_paragraph(page, paragraph);
      const std::vector<std::string> cells = table_cells(line);
      if (header_row || cells.empty() || cells[0].starts_with("---")) {
        header_row = false;
        continue;
      }
      page.options +=
          ".TP\n" + roff(cells[0]) + "\n" + roff(cells.size() > 1 ? cells[1] : "") + "\n";
    } else if (line.empty()) {
      add_paragraph(page, paragraph);
      header_row = true;
    } else {
      paragraph += (paragraph.empty() ? "" : " ") + line;
    }
  }
  add_paragraph(page, paragraph);
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || std::string_view(argv[3]) != "-o") {
    std::fputs("usage: ruvo-man README.md VERSION -o ruvo.6\n", stderr);
    return 1;
  }
  std::ifstream readme(argv[1]);
  if (!readme) {
    std::fprintf(stderr, "ruvo-man: cannot read %s\n", argv[1]);
    return 1;
  }
  bool found = false;
  const Page page = read_section(readme, found);
  if (!found || page.synopsis.empty() || page.options.empty()) {
    std::fprintf(stderr, "ruvo-man: %s has no section \"%s\" with a synopsis and options\n",
                 argv[1], kSection.data());
    return 1;
  }
  std::ostringstream out;
  out << ".TH RUVO 6 \"\" \"ruvo " << roff(argv[2]) << "\" \"Games\"\n"
      << ".SH NAME\nruvo \\- plays illustrated MS\\-DOS text adventures\n"
      << ".SH SYNOPSIS\n.nf\n";
  for (const std::string& line : page.synopsis) out << roff(line) << "\n";
  out << ".fi\n.SH DESCRIPTION\n" << page.description << ".SH OPTIONS\n" << page.options;
  if (!page.exit_status.empty()) out << ".SH \"EXIT STATUS\"\n" << page.exit_status;
  out << ".SH \"SEE ALSO\"\nThe README of ruvo, which this page is written from.\n";
  std::ofstream file(argv[4], std::ios::binary | std::ios::trunc);
  file << out.str();
  if (!file) {
    std::fprintf(stderr, "ruvo-man: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
