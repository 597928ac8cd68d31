#include "params/KxCAppParam.h"

#include "params/KxCClassBuilder.h"
#include "util/AppGlobal.h"

namespace OrvaneImage {

KxCStampGParam::KxCStampGParam()
{
    m_Filter.set_Enabled(true);
    m_Filter.set_Distance_Ratio(0.1);
}

bool KxCAppParam::Fix_Rand() const { return AppGlobal::g_Fix_Rand; }

void KxCAppParam::set_Fix_Rand(bool v) { AppGlobal::g_Fix_Rand = v; }

template <>
const KxCClassDesc& Describe<KxCSGFilterParam>()
{
    using T = KxCSGFilterParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCSGFilterParam")
        .Inherit<KxCFilterParam>()
        .Value("Distance_Ratio", &T::Distance_Ratio, &T::set_Distance_Ratio)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCStampGParam>()
{
    using T = KxCStampGParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCStampGParam")
        .Value("Base_Prob", &T::Base_Prob, &T::set_Base_Prob)
        .Value("Cur_Prob", &T::Cur_Prob, &T::set_Cur_Prob).Hidden()
        .Object("Perturb_SG", &T::Perturb_SG)
        .Object("Perturb_DG", &T::Perturb_DG)
        .Object("Filter", &T::Filter)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCAppParam>()
{
    using T = KxCAppParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Top_Level("KxCAppParam")
        .Category("Stamp Grid").Object("StampGrid", &T::StampGrid)
        .Category("Others").Value("Fix_Rand", &T::Fix_Rand, &T::set_Fix_Rand)
        .Build();
    return desc;
}

} // namespace OrvaneImage
