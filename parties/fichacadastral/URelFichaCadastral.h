#pragma once
// "FICHA DO CLIENTE": the printed credit file, one A4 page per file that the
// customer signs: the main personal, address, work and income data, the
// customer record's credit limit and dates, the observation, the signature
// line with the consent text and the personal and commercial references.
// With no file found the page still comes out with its header alone.
#include <QList>
#include <QString>
#include <QVariantMap>

class QPagedPaintDevice;
class QWidget;
class TConexaoBanco;

struct TDadosRelFichaCadastral {
  QString empresa;   // the company name of the header
  QString usuario;   // the logged user's login
  // The phones as the window shows them (already formatted).
  QString telefone, celular, foneEmpresa;
  QList<QVariantMap> linhas;  // one per file (see FLinhas)
};

class TRelFichaCadastral {
public:
  // The files of the customer code with that CPF/CNPJ, with the names of
  // their residence and work cities ("CIDADEUF", "CIDADEUFEMP") and the
  // customer's registration, validity and credit-limit data.
  static QList<QVariantMap> FLinhas(TConexaoBanco* conexao, const QString& codCliente, const QString& cpfCnpj);
  // Paints the pages (A4 portrait, 10 mm margins).
  static bool FPinta(const TDadosRelFichaCadastral& dados, QPagedPaintDevice* dispositivo);
  static bool FGravaPdf(const TDadosRelFichaCadastral& dados, const QString& caminho);
  // The preview window, or the paper printer.
  static void PImprime(const TDadosRelFichaCadastral& dados, bool visualizar, QWidget* pai);
};
