#pragma once
// The rules of a branch's main logo (FILIAIS.LOGO_PRINCIPAL) without
// widgets: the accepted file kinds, the limits, the kind of stored bytes by
// their first bytes, and the loading of a chosen file.
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace logofilial {

constexpr qint64 kTamanhoMaximo = 10485760;
constexpr int kLarguraMaxima = 400;
constexpr int kAlturaMaxima = 500;
// What is read of a file over the size limit, to tell its dimensions.
constexpr qint64 kTamanhoCabecalho = 65536;

// The text the holder gets after the user removed the logo.
QString FMarcaRemovida();
// "JPEG", "PNG", "BMP" by the first 8 bytes (JPEG, PNG, BMP in this order);
// empty for fewer than 8 bytes or another kind.
QString FFormato(const QByteArray& bytes);
// True for a path ending in BMP, PNG, JPG or JPEG in any case.
bool FExtensaoAceita(const QString& caminho);
QString FMensagemTipo();
// The warning for a path that is not a regular file (a folder, a pipe, a device).
QString FMensagemNaoArquivo();
// The warning for a file's size and the image's dimensions; empty when both fit.
QString FMensagemLimites(qint64 tamanho, int largura, int altura);

// The logo the branch register holds: the bytes (none after a removal) and
// the path of the file last loaded, or "Imagem Removida".
struct TLogoFilial {
  bool temImagem = false;
  QByteArray bytes;
  QString texto;
};
// What a save does with LOGO_PRINCIPAL: an inclusion writes the bytes or
// clears the column; an alteration writes the bytes when there are some,
// clears the column after a removal, and otherwise leaves it as it was.
enum class TGravacaoLogo { Manter, Gravar, Limpar };
TGravacaoLogo FGravacaoLogo(const TLogoFilial& logo, bool inclusao);

// A chosen file: its bytes (a complete image file, stored as it is) and the
// decoded image, or the warning that refuses it. Only a regular file is
// opened, and one over the size limit is not read (but for its first bytes).
struct TLogoCarregada {
  QByteArray bytes;
  QImage imagem;
  QString mensagem;  // empty when loaded
};
TLogoCarregada FCarregaArquivo(const QString& caminho);
// The image of stored bytes; `erro` receives the decoding failure.
QImage FImagemDosBytes(const QByteArray& bytes, QString* erro = nullptr);

// Where the logo window goes inside the main window's client area (below its
// menu): centred on the client size less the top toolbar, raised by half the
// bottom panel less the toolbar; every halving truncated toward zero.
QPoint FPosicaoJanela(QSize cliente, QSize barra, QSize rodape, QSize janela);

} // namespace logofilial
