/*
 * Puts a product's photo in a label when the PARACAD switch allows it. The label is emptied before
 * anything else, so every early return leaves it blank instead of showing the previous product's
 * photo.
 */
#include "commerce/products/UClassProdutoDAO.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UQueryBdeDbExpress.h"
#include "core/mensagens/UMessageUtil.h"
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace pesquisaproduto {

void TClassCarregaImagem::PCarregaFotoProduto(TConexaoBanco* conexao, const QString& codProd,
                                              const QString& descricao, QLabel* imagem)
{
  imagem->clear();
  {
    TQueryBdeDbExpress q(conexao);
    q.SQL().Add(QStringLiteral("SELECT PESQUISAMOSTRAFOTOPROD FROM PARACAD"));
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("PESQUISAMOSTRAFOTOPROD")).AsString() != u"S") return;
  }
  // The product's own photo sorts before the default one ('ZZZZZZ').
  TQueryBdeDbExpress q(conexao);
  q.SQL().Add(
    QStringLiteral("SELECT FOTO FROM PRODIMG WHERE CODPROD IN ('ZZZZZZ', :PCodProd) ORDER BY PRODIMG.CODPROD"));
  q.ParamByName(QStringLiteral("PCodProd")).setAsString(codProd);
  q.Open();
  if (q.IsEmpty()) return;
  const QByteArray foto = q.FieldByName(QStringLiteral("FOTO")).AsBytes();
  QImage figura;
  // Nothing read here tells the picture's format, so BMP is tried first and JPEG second. A product
  // without a row returned silently above; a row whose bytes fit neither format, an empty photo
  // included, ends in the message.
  if (figura.loadFromData(foto, "BMP") || figura.loadFromData(foto, "JPEG")) {
    imagem->setPixmap(QPixmap::fromImage(figura));
    return;
  }
  TMessageUtil::FInformacao(QString::fromUtf8("Não foi possível carregar a imagem do produto: \r") + codProd +
                            QStringLiteral(" - ") + descricao + QStringLiteral("."));
}

} // namespace pesquisaproduto
