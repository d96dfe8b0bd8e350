/*
 * Decides which image files may serve as a branch logo, turns files and stored bytes into images,
 * and tells a save what to do with the logo column. FCarregaArquivo takes a chosen path through
 * the checks of extension, file type, size, decoding and dimensions, and the first to fail sets
 * the message and ends the load. FImagemDosBytes starts from bytes that have no path, so it finds
 * their format by signature.
 */
#include "registers/company/ULogoFilial.h"
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace logofilial {

QString FMarcaRemovida() { return QStringLiteral("Imagem Removida"); }

// The order matters: bytes win over everything, then an inclusion without them clears. An
// alteration whose holder has neither bytes nor the marker gives Manter, so a logo that was not
// touched is not lost.
TGravacaoLogo FGravacaoLogo(const TLogoFilial& logo, bool inclusao)
{
  if (logo.temImagem && !logo.bytes.isEmpty()) return TGravacaoLogo::Gravar;
  if (inclusao || logo.texto == FMarcaRemovida()) return TGravacaoLogo::Limpar;
  return TGravacaoLogo::Manter;
}

QString FFormato(const QByteArray& bytes)
{
  if (bytes.size() < 8) return {};
  // Plain char may be signed, and a byte such as 0xFF would then read as -1 and match none of the
  // constants below.
  const auto b = [&bytes](int i) { return static_cast<unsigned char>(bytes.at(i)); };
  if (b(0) == 0xFF && b(1) == 0xD8 && b(2) == 0xFF) return QStringLiteral("JPEG");
  if (bytes.startsWith(QByteArray::fromHex("89504E470D0A1A0A"))) return QStringLiteral("PNG");
  if (b(0) == 0x42 && b(1) == 0x4D) return QStringLiteral("BMP");
  return {};
}

bool FExtensaoAceita(const QString& caminho)
{
  const QString c = caminho.toUpper();
  return c.endsWith(QLatin1String("BMP")) || c.endsWith(QLatin1String("PNG")) || c.endsWith(QLatin1String("JPG")) ||
         c.endsWith(QLatin1String("JPEG"));
}

QString FMensagemTipo()
{
  return QStringLiteral("O arquivo selecionado não é uma imagem dos seguintes tipos: png, jpg, jpeg ou bmp.");
}

QString FMensagemNaoArquivo()
{
  return QStringLiteral("O arquivo selecionado não é um arquivo comum (é uma pasta, um pipe ou um dispositivo) e não "
                        "pode ser usado como logo.");
}

QString FMensagemLimites(qint64 tamanho, int largura, int altura)
{
  // Both limits are inclusive: 400x500 at 10485760 bytes passes, 401x500 does not. A caller that
  // does not know the dimensions passes zeros, and only the size is judged.
  const bool grande = tamanho > kTamanhoMaximo;
  const bool dimensoes = largura > kLarguraMaxima || altura > kAlturaMaxima;
  if (grande && dimensoes)
    return QStringLiteral("A imagem selecionada excede o tamanho máximo de 10MB e também excede as dimensões máximas "
                          "de 400x500px.");
  if (grande) return QStringLiteral("A imagem selecionada excede o tamanho máximo de 10MB.");
  if (dimensoes) return QStringLiteral("A imagem selecionada excede as dimensões máximas de 400x500px.");
  return {};
}

TLogoCarregada FCarregaArquivo(const QString& caminho)
{
  TLogoCarregada r;
  if (!FExtensaoAceita(caminho)) {
    r.mensagem = FMensagemTipo();
    return r;
  }
  const QString c = caminho.toUpper();
  const QByteArray formato = c.endsWith(QLatin1String("BMP"))   ? QByteArrayLiteral("bmp")
                             : c.endsWith(QLatin1String("PNG")) ? QByteArrayLiteral("png")
                                                                : QByteArrayLiteral("jpeg");
  const QString falha = QStringLiteral("Não foi possível carregar a imagem. Tente novamente.");
  // Only a regular file is opened, and without waiting: a pipe or a device
  // under an image's name would hold the window or never end.
  const QByteArray nome = QFile::encodeName(caminho);
  struct stat info;
  if (::stat(nome.constData(), &info) != 0) {
    r.mensagem = falha;
    return r;
  }
  if (!S_ISREG(info.st_mode)) {
    r.mensagem = FMensagemNaoArquivo();
    return r;
  }
  // O_NONBLOCK keeps the open from waiting should a pipe have taken the file's place, O_NOCTTY
  // keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of
  // programs started meanwhile.
  const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    r.mensagem = falha;
    return r;
  }
  // Replaced between the two looks: checked again on what was opened.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    r.mensagem = S_ISREG(info.st_mode) ? falha : FMensagemNaoArquivo();
    return r;
  }
  // From a successful open on, the QFile owns the descriptor and closes it at every return below.
  QFile arquivo;
  if (!arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    r.mensagem = falha;
    return r;
  }
  // Comes from the fstat of the opened descriptor, so it measures the very file that is read next.
  const qint64 tamanho = info.st_size;
  if (tamanho > kTamanhoMaximo) {
    // Not read: only its first bytes, for the dimensions the warning names.
    QBuffer cabecalho;
    cabecalho.setData(arquivo.read(kTamanhoCabecalho));
    cabecalho.open(QIODevice::ReadOnly);
    // Asks for the dimensions without decoding the picture; when the first bytes do not reveal
    // them, the general failure message is used.
    const QSize dimensoes = QImageReader(&cabecalho, formato).size();
    r.mensagem = dimensoes.isValid() ? FMensagemLimites(tamanho, dimensoes.width(), dimensoes.height()) : falha;
    return r;
  }
  // A file that grew since it was measured is cut at the limit, and refused.
  const QByteArray bytes = arquivo.read(kTamanhoMaximo + 1);
  // One byte more than the limit was asked for: 10485761 bytes back means too large, while a file
  // of exactly 10485760 is accepted.
  if (bytes.size() > kTamanhoMaximo) {
    r.mensagem = FMensagemLimites(bytes.size(), 0, 0);
    return r;
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader leitor(&buffer, formato);
  QImage imagem = leitor.read();
  if (imagem.isNull()) {
    r.mensagem = falha;
    return r;
  }
  r.mensagem = FMensagemLimites(bytes.size(), imagem.width(), imagem.height());
  if (!r.mensagem.isEmpty()) return r;
  // Filled only after every check, so a result with a message carries neither bytes nor image.
  r.bytes = bytes;
  r.imagem = imagem;
  return r;
}

QImage FImagemDosBytes(const QByteArray& bytes, QString* erro)
{
  const QString formato = FFormato(bytes);
  if (formato.isEmpty()) return {};
  QImage imagem;
  if (!imagem.loadFromData(bytes, formato.toLatin1().constData()) && erro)
    *erro = QStringLiteral("Não foi possível carregar a imagem.\nFormato %1 inválido.").arg(formato);
  return imagem;
}

// With a client area of 1000x700, a toolbar of 1000x40, a bottom panel 60 high and a window of
// 400x300, left is 0 + 300 = 300 and top is 330 - 130 - 10 = 190.
QPoint FPosicaoJanela(QSize cliente, QSize barra, QSize rodape, QSize janela)
{
  // C++ integer division truncates toward zero, as the halvings must.
  const int esquerda = (cliente.width() - barra.width()) / 2 - (janela.width() - barra.width()) / 2;
  const int topo = (cliente.height() - barra.height()) / 2 - (janela.height() - barra.height()) / 2 -
                   (rodape.height() - barra.height()) / 2;
  return {esquerda, topo};
}

} // namespace logofilial
