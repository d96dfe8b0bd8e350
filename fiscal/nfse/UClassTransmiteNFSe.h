#pragma once
// The NFS-e companion program's settings and the NFS-e e-mail. Each object
// writes the settings file ZIV_NFSe.ini in the program folder when created
// (readable by its owner only: it carries the certificate and proxy
// passwords, which are never logged), and e-mails one issued NFS-e, its XML
// and, when the printing gives one, its PDF, to the customer's addresses.
#include <QString>

class TConexaoBanco;

class TClassTransmiteNFSe {
public:
  // Writes the settings file; EConversao when the branch's provider code is
  // not a whole number (the file keeps what was written up to then).
  TClassTransmiteNFSe(TConexaoBanco* conexao, const QString& codEmpresa);

  void PGerarIniNFSe();
  // E-mails one NFS-e (status 5) of the branch; errors end the run with an
  // information box, the NFS-e already mailed stay mailed.
  void PEnviarEmailNFSe(const QString& lote, const QString& numeroNFSe, const QString& numNF, const QString& serie);

  static QString FCorpoEmailHtml(const QString& nome, const QString& numeroNFSe, const QString& codigoVerificacao,
                                 const QString& cnpj, const QString& portal);
  static QString FCorpoEmailTexto(const QString& nome, const QString& numeroNFSe, const QString& codigoVerificacao,
                                  const QString& cnpj, const QString& portal);
  // The XML file of an invoice number: "XML_NFSE" + the number in 8 digits + ".XML".
  static QString FNomeXmlNFSe(const QString& numNF);

private:
  void PAtualizarEmailNF(const QString& numNF, const QString& serie);
  void PEnviar(const QString& numeroNFSe, const QString& numNF, const QString& serie);

  TConexaoBanco* m_conexao;
  QString m_codEmpresa;
};
