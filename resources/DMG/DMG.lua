-- The markers and textures that the scene view draws: the modelling plane's grid and the marks of
-- snap candidates and results.
ResourceLibrary
{
    name = "DMG",
    type = "resource",

    ImageLibrary
    {
        name = "",
        Image{ name="ModelingPlane", file="ModelingPlane.png" },
        Image{ name="AxisSnapResult", file="AxisSnapResult.png" },
        Image{ name="CenterSnapCandidate", file="CenterSnapCandidate.png" },
        Image{ name="CenterSnapResult", file="CenterSnapResult.png" },
        Image{ name="PointSnapResult", file="PointSnapResult.png" },
        Image{ name="SurfaceSnapResult", file="SurfaceSnapResult.png" },
    },
}
