#pragma once
// A data asset that points at a JSON text asset and parses it, once, on first use. "$type" picks derived
// record kinds where T (or a record inside it) is a registered base.

#include "engine/core/FieldCodec.h"
#include "game/content/AssetLoader.h"
#include "game/content/InfoTypeRegistry.h"

#include <optional>

namespace sf
{

template <typename T> class InfoLoader
{
public:
    static void RegisterInfoType(InfoTypeBuilder<InfoLoader>& type)
    {
        type.Field("infoTextReference", &InfoLoader::_infoTextReference, "the JSON text asset holding the record");
    }

    InfoLoader() = default;
    explicit InfoLoader(AssetKey infoTextReference) : _infoTextReference(std::move(infoTextReference)) {}

    const AssetKey& infoTextReference() const { return _infoTextReference; }
    const T& info() { return GetInfo(); }

    const T& GetInfo()
    {
        if (!_info)
            LoadInfo();
        return *_info;
    }

    // Parses the text asset into a fresh record and lets go of the text. Bad content throws ContentError.
    void LoadInfo()
    {
        auto text = AssetLoader::LoadAsset<TextAsset>(_infoTextReference);
        if (text == nullptr)
            throw ContentError("InfoLoader: no text asset \"" + _infoTextReference.key + "\"");
        Json document;
        try
        {
            document = Json::parse(text->text);
        }
        catch (const Json::parse_error& e)
        {
            AssetLoader::Release(text);
            throw ContentError(_infoTextReference.key + ": not valid JSON (" + e.what() + ")");
        }
        AssetLoader::Release(text);
        LoadContext ctx(_infoTextReference.key, nullptr);
        T record{};
        FieldCodec<T>::Read(record, document, ctx);
        _info = std::move(record);
    }

private:
    AssetKey _infoTextReference;
    std::optional<T> _info;
};

} // namespace sf
