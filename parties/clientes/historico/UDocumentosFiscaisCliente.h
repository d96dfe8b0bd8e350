#pragma once
// The fiscal documents behind a customer's receivable or invoice, for their
// reprint and e-mail resend from the customer history: the fiscal kind of an
// invoice, the issued and not cancelled invoices a receivable came from, and
// the authorisation state of an NF-e/NFC-e (COMPLNFE) or of an NFS-e
// (COMPLNFSE and its lot).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;
class TConsulta;

enum class TTipoDocumentoFiscal { Nenhum = 0, NFSe = 1, NFCe = 2, NFe = 3 };

// By the series' first character and the order type: a series beginning with
// an upper-case letter other than "D" and "U" is an NFS-e; otherwise an
// order type "56" makes an NFC-e and any other an NF-e.
TTipoDocumentoFiscal FTipoDocumentoFiscal(const QString& serie, const QString& tipoPedido);
// "NFSe", "NFCe", "NFe" ("" for none).
QString FNomeTipoDocumentoFiscal(TTipoDocumentoFiscal tipo);
// The folder of the program where the electronic invoices' files are kept,
// created when missing.
QString FPastaArquivosNFe();

// The invoices found: parallel lists of kind name, number and series.
struct TDocumentosFiscaisEncontrados {
  QStringList tipos;
  QStringList numeros;
  QStringList series;
};

// The row of the electronic-invoice complement of an NF-e/NFC-e, or of an
// NFS-e with its lot.
struct TSituacaoDocumentoFiscal {
  bool existe = false;
  QString status;      // COMPLNFE.STATUS, or LOTENFSE.STATUS for an NFS-e
  QString protocolo;
  QString numeroNFSe;  // NFSAIDC.NUMERONFSE of an NFS-e
  // NF-e/NFC-e: "A", "T", "G"; NFS-e: "4", "5".
  bool autorizada(TTipoDocumentoFiscal tipo) const;
};

class TDocumentosFiscaisCliente {
public:
  explicit TDocumentosFiscaisCliente(TConexaoBanco* conexao);

  // The invoices of a receivable of a branch (document code, customer,
  // emission date), through, in turn until one answers: the order of the
  // invoice; an imported order; the orders of an invoice (NFEPEDI), its
  // service orders, or a sale by invoice number. Only issued, not cancelled
  // invoices count.
  TDocumentosFiscaisEncontrados FDocumentosDoReceber(const QString& cliente, const QString& filial,
                                                     const QString& codDocto, const QDateTime& emissao) const;
  // The invoice itself, and once more as an invoice of orders when it has
  // NFEPEDI rows.
  TDocumentosFiscaisEncontrados FDocumentosDaNota(const QString& filial, const QString& numNF,
                                                  const QString& serie) const;

  TSituacaoDocumentoFiscal FSituacaoNFe(const QString& filial, const QString& numNF, const QString& serie) const;
  TSituacaoDocumentoFiscal FSituacaoNFSe(const QString& filial, const QString& numNF, const QString& serie) const;

private:
  TDocumentosFiscaisEncontrados FExecuta(const QString& sql, const std::function<void(TConsulta&)>& parametros) const;
  TConexaoBanco* m_conexao;
};
