#pragma once
// Graphic collection letters ("Modo gráfico"): one page per customer with
// the branch's city and the date, the model's logo, "Sr(a) " and the
// customer, the model's body, the customer's marked documents, the model's
// graphic footer, the company's and the branch's data at the foot and the
// model's background image. E-mailed one customer at a time as a JPEG image
// written to a private temporary folder and removed after sending.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

class QPainter;
class QImage;
class TConexaoBanco;
struct TLinhaCarta;

struct TDocumentoCartaGrafica {
  QString CodDocto;
  QString Vencimento;
  QString Valor; // as the grid shows it
};

struct TCartaGrafica {
  QString CodCliente;
  QString Nome;
  QString Email;
  QList<TDocumentoCartaGrafica> Documentos;
};

// The model and the branch a run of graphic letters shares.
struct TFundoCartaGrafica {
  QString Corpo, Rodape;
  QByteArray Logo, Imagem;
  QString Empresa; // the registered company name, in quotes
  QString Cidade, Endereco, Bairro, Cep, Telefone, Email;
  QDate Data;
};

class TCartasGraficas {
public:
  // The model (code) and the logged branch's data.
  static bool FLeFundo(TConexaoBanco* conexao, const QString& codCarta, const QString& codEmpresa,
                       const QString& empresa, const QDate& hoje, TFundoCartaGrafica& fundo);
  // One letter per customer of the marked rows, in the order of the rows;
  // each with its marked documents.
  static QList<TCartaGrafica> FCartas(TConexaoBanco* conexao, const QList<TLinhaCarta>& linhas,
                                      const QStringList& nomes);
  // "5 de março de 2026".
  static QString FDataCabecalho(const QDate& data);
  // The texts of a page, top to bottom (the tests read them).
  static QStringList FTextos(const TFundoCartaGrafica& fundo, const TCartaGrafica& carta);
  // One A4 page of the letter, painted in a rectangle of the painter.
  static void PPinta(QPainter& p, const QRectF& pagina, const TFundoCartaGrafica& fundo, const TCartaGrafica& carta);
  static QImage FImagem(const TFundoCartaGrafica& fundo, const TCartaGrafica& carta);
  // The settings window (created when missing): another option than SMTP,
  // or the user, password, server and sender filled.
  static bool FEnvioConfigurado();
  // Sends each letter with an e-mail as a JPEG attachment; false when a
  // sending failed or a customer has none.
  static bool FEnvia(const TFundoCartaGrafica& fundo, const QList<TCartaGrafica>& cartas);
};
