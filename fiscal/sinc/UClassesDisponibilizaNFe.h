#pragma once
// The vocabulary of the publication of issued fiscal documents to the
// reception service: the environment, document and publication kinds, the
// record of one document to publish and the record of the issuer's identity.
// Every setter trims a text, validates it and stores it only when every rule
// passes; a failing rule raises EErro with its message and keeps the field.
#include <QDateTime>
#include <QString>

enum TTipoAmbienteNFe { taHOMOLOGACAO = 0, taPRODUCAO = 1 };
// tpNulo names no kind; the synchronisation thread takes it as every kind.
enum TTipoNFe { tpNulo = 0, tpNFe = 1, tpNFSe = 2, tpNFCe = 3 };
enum TTipoSincNFe { tsEMISSAO = 0, tsCANCELAMENTO = 1 };

class TDadosNFe {
public:
  TDadosNFe();
  // Back to the starting values without validation: homologation, NF-e,
  // emission, no date, every text empty.
  void Limpar();

  // The conditional rules read TipoNFe and TipoSincNFe as they stand when a
  // value is assigned: set these two first.
  void SetTipoAmbiente(TTipoAmbienteNFe v) { m_tipoAmbiente = v; }
  void SetTipoNFe(TTipoNFe v) { m_tipoNFe = v; }
  void SetTipoSincNFe(TTipoSincNFe v) { m_tipoSincNFe = v; }
  void SetCodEmpresa(const QString& v);
  void SetNumNF(const QString& v);
  // Stores the series normalised: a number loses its leading zeros (01 is 1).
  void SetSerie(const QString& v);
  // A null date-time is the "not given" date.
  void SetDataEmissao(const QDateTime& v);
  void SetNumeroNFSe(const QString& v);
  void SetChave(const QString& v);
  void SetXML(const QString& v);
  void SetXML_CANCELAMENTO(const QString& v);

  TTipoAmbienteNFe TipoAmbiente() const { return m_tipoAmbiente; }
  TTipoNFe TipoNFe() const { return m_tipoNFe; }
  TTipoSincNFe TipoSincNFe() const { return m_tipoSincNFe; }
  const QString& CodEmpresa() const { return m_codEmpresa; }
  const QString& NumNF() const { return m_numNF; }
  const QString& Serie() const { return m_serie; }
  const QDateTime& DataEmissao() const { return m_dataEmissao; }
  const QString& NumeroNFSe() const { return m_numeroNFSe; }
  const QString& Chave() const { return m_chave; }
  const QString& XML() const { return m_xml; }
  const QString& XML_CANCELAMENTO() const { return m_xmlCancelamento; }

  // Passes every value through its setter again (only the kinds and the three
  // keys when somenteChaves); the first failing rule raises.
  bool FValidar(bool somenteChaves);
  // "NFS-e" for an NFS-e, "NF-e" otherwise (NFC-e included).
  QString FDescricaoTipo() const;

private:
  TTipoAmbienteNFe m_tipoAmbiente = taHOMOLOGACAO;
  TTipoNFe m_tipoNFe = tpNFe;
  TTipoSincNFe m_tipoSincNFe = tsEMISSAO;
  QString m_codEmpresa, m_numNF, m_serie;
  QDateTime m_dataEmissao;
  QString m_numeroNFSe, m_chave, m_xml, m_xmlCancelamento;
};

class TLoginSinc {
public:
  TLoginSinc();
  void Limpar();
  void SetCNPJ(const QString& v);
  void SetDataMov(const QDateTime& v);
  void SetSenhaAcesso(const QString& v);
  const QString& CNPJ() const { return m_cnpj; }
  const QDateTime& DataMov() const { return m_dataMov; }
  const QString& SenhaAcesso() const { return m_senhaAcesso; }
  // The access password of the record's CNPJ and movement date, as a decimal
  // number in text form. It is never sent to the reception service.
  QString FGerarSenhaAcesso() const;

private:
  QString m_cnpj;
  QDateTime m_dataMov;
  QString m_senhaAcesso;
};
