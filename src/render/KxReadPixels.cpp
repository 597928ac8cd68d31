/*
 * Copies a block of the current read buffer into OpenCV images with pack alignment 1, so rows land
 * unpadded: red alone with the bottom row first, or BGR flipped so the top row comes first.
 */
#include "render/KxReadPixels.h"

#include <opencv2/core.hpp>

namespace KxUtils {

cv::Mat Read_Red(int x, int y, int w, int h)
{
    const KxCCostScope cost("GL read-back");
    cv::Mat out(h, w, CV_8UC1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, out.data);
    return out;
}

cv::Mat Read_Picture(int x, int y, int w, int h)
{
    const KxCCostScope cost("GL read-back");
    cv::Mat bottom_first(h, w, CV_8UC3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_BGR, GL_UNSIGNED_BYTE, bottom_first.data);
    cv::Mat out;
    cv::flip(bottom_first, out, 0);
    return out;
}

} // namespace KxUtils
