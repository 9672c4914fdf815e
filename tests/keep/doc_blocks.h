// The fenced code blocks of a Markdown page, each with its info string and
// the heading it stands under, for the tests that hold a page's examples to
// what the program does.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lctune::testing_docs {

struct Block {
  std::string info;     // "json", "json refused", "text"
  std::string heading;  // the last "#" line above it, without the marks
  std::string text;
};

inline std::vector<Block> FencedBlocks(const std::string& path) {
  std::ifstream page(path);
  std::vector<Block> blocks;
  std::string line, heading;
  bool inside = false;
  while (std::getline(page, line)) {
    if (line.starts_with("```")) {
      if (inside) {
        inside = false;
      } else {
        inside = true;
        blocks.push_back({line.substr(3), heading, ""});
      }
    } else if (inside) {
      blocks.back().text += line + "\n";
    } else if (line.starts_with("#")) {
      heading = line.substr(line.find_first_not_of('#'));
      if (!heading.empty() && heading.front() == ' ') heading.erase(0, 1);
    }
  }
  return blocks;
}

}  // namespace lctune::testing_docs
