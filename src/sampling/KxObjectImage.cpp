#include "sampling/KxObjectImage.h"

#include "sampling/KxCSampleMask.h"

namespace OrvaneImage {

cv::Mat View_Object_Image(KxCSampleMask& mask, const std::array<int, 4>& viewport)
{
    cv::Mat view(viewport[3], viewport[2], CV_8UC1, cv::Scalar(0));
    const cv::Mat* object = mask.Mask_Image()->Matrix();
    if (!object) return view;
    // The mask's row 0 is its bottom row, window pixel (x0, y0); the picture's row 0 is the top.
    const auto& corner = mask.Rectangle()->Corners()[0];
    const int x0 = static_cast<int>(corner[0]) - viewport[0], y0 = static_cast<int>(corner[1]) - viewport[1];
    for (int r = 0; r < object->rows; ++r) {
        const int row = viewport[3] - 1 - (y0 + r);
        if (row < 0 || row >= view.rows) continue;
        for (int c = 0; c < object->cols; ++c) {
            const int col = x0 + c;
            if (col >= 0 && col < view.cols && object->at<unsigned char>(r, c)) view.at<unsigned char>(row, col) = 255;
        }
    }
    return view;
}

} // namespace OrvaneImage
