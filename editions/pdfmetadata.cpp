/*
 * Builds the producer name and the XMP metadata packet from one PdfDocumentFacts, so that the
 * packet says what the document information dictionary says.
 */
#include "editions/pdfmetadata.h"

QString PdfProducerName()
{
    // The version macro is pasted into the literal at compile time, so it must expand to a string
    // literal.
    return QStringLiteral("Folvenn " FOLVENN_VERSION);
}

QByteArray XmpMetadata(const PdfDocumentFacts& facts)
{
    // One UTC instant in ISO 8601 serves as creation, modification and metadata date, since %4
    // stands in all three places.
    const QString when = facts.made.toUTC().toString(Qt::ISODate);
    const QString xml = QStringLiteral(
        "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
        " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
        "<dc:format>application/pdf</dc:format>\n"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "<dc:language><rdf:Bag><rdf:li>%2</rdf:li></rdf:Bag></dc:language>\n"
        "<xmp:CreatorTool>%3</xmp:CreatorTool>\n"
        "<xmp:CreateDate>%4</xmp:CreateDate>\n"
        "<xmp:ModifyDate>%4</xmp:ModifyDate>\n"
        "<xmp:MetadataDate>%4</xmp:MetadataDate>\n"
        "<pdf:Producer>%3</pdf:Producer>\n"
        "</rdf:Description>\n"
        "</rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>");
    // The multi-argument arg fills every placeholder in one pass, so a title holding "%2" stays as
    // written. Title and language are escaped so that &, <, > or quotes in them keep the XML well
    // formed. The UTF-8 result also turns the U+FEFF mark into its UTF-8 bytes.
    return xml.arg(facts.title.toHtmlEscaped(), facts.language.toHtmlEscaped(), PdfProducerName(), when).toUtf8();
}
