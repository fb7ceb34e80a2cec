// check_screenshot FILE: exit status 0 when FILE is a PNG that shows something: many pixels away
// from its commonest colour and more than a few colours. A blank or one-colour picture fails.
#include <cstdio>
#include <map>

#include "stb_image.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: check_screenshot FILE\n");
    return 2;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
  if (pixels == nullptr) {
    std::fprintf(stderr, "check_screenshot: cannot read %s\n", argv[1]);
    return 1;
  }
  std::map<unsigned, long> counts;
  long total = static_cast<long>(width) * height;
  for (long i = 0; i < total; ++i) {
    const unsigned char* p = pixels + i * 3;
    ++counts[(p[0] << 16) | (p[1] << 8) | p[2]];
  }
  stbi_image_free(pixels);
  long commonest = 0;
  for (const auto& [colour, count] : counts) commonest = count > commonest ? count : commonest;
  double other = total > 0 ? 1.0 - static_cast<double>(commonest) / total : 0;
  std::printf("%s: %d x %d, %zu colours, %.1f%% away from the commonest\n", argv[1], width, height,
              counts.size(), other * 100);
  return width >= 200 && height >= 100 && counts.size() >= 16 && other >= 0.05 ? 0 : 1;
}
