#pragma once
// A branch: one FILIAIS row, published properties named like its columns
// (ORV_COLUNAS_FILIAIS lists them in the table's order, with the column each
// reads and whether the DAO requires it), with the branch's city (`Cidade`)
// and state (`UF`) records, which it owns. A new branch holds empty texts,
// zero numbers and dates, an empty city and state, and 99 (not informed) in
// Caracteristica_Tributaria.
#include "core/base/UObjeto.h"
#include "core/sessao/UCidades.h"
#include "core/sessao/UEstados.h"
#include <QByteArray>
#include <QDateTime>
#include <memory>

// X(property, column, C++ type, required by the DAO, a text column read as an integer)
#define ORV_COLUNAS_FILIAIS(X) \
  X(Codempresa, CODEMPRESA, QString, true, false) \
  X(Nomeempresa, NOMEEMPRESA, QString, true, false) \
  X(Cgc, CGC, QString, true, false) \
  X(Inscest, INSCEST, QString, true, false) \
  X(Endereco, ENDERECO, QString, true, false) \
  X(Bairro, BAIRRO, QString, true, false) \
  X(Estado, ESTADO, QString, true, false) \
  X(Cep, CEP, QString, true, false) \
  X(Codcidade, CODCIDADE, QString, true, false) \
  X(Razaosocial, RAZAOSOCIAL, QString, true, false) \
  X(Telefone, TELEFONE, QString, true, false) \
  X(Mascaractb, MASCARACTB, QString, true, false) \
  X(Abertoinicio, ABERTOINICIO, QDateTime, true, false) \
  X(Abertofim, ABERTOFIM, QDateTime, true, false) \
  X(Lancinicio, LANCINICIO, QDateTime, true, false) \
  X(Lancfim, LANCFIM, QDateTime, true, false) \
  X(Numeroap, NUMEROAP, QString, true, false) \
  X(Demonstraresucxa, DEMONSTRARESUCXA, QString, true, false) \
  X(Seriefiliais, SERIEFILIAIS, QString, true, false) \
  X(Abertoinifisc, ABERTOINIFISC, QDateTime, true, false) \
  X(Abertofimfisc, ABERTOFIMFISC, QDateTime, true, false) \
  X(Email, EMAIL, QString, true, false) \
  X(Seriesintegra, SERIESINTEGRA, QString, true, false) \
  X(Usaripi, USARIPI, QString, true, false) \
  X(Especienf, ESPECIENF, QString, true, false) \
  X(Seriesintegrad, SERIESINTEGRAD, QString, true, false) \
  X(Registrojunta, REGISTROJUNTA, QString, true, false) \
  X(Ordemlivroent, ORDEMLIVROENT, int, true, false) \
  X(Ordemlivrosaida, ORDEMLIVROSAIDA, int, true, false) \
  X(Ordemlivroregicms, ORDEMLIVROREGICMS, int, true, false) \
  X(Ordemdiario, ORDEMDIARIO, int, true, false) \
  X(Ordemrazao, ORDEMRAZAO, int, true, false) \
  X(Contador, CONTADOR, QString, true, false) \
  X(Crc, CRC, QString, true, false) \
  X(Inscmunicipal, INSCMUNICIPAL, QString, true, false) \
  X(Ordemlivroentserv, ORDEMLIVROENTSERV, int, true, false) \
  X(Observacaonf, OBSERVACAONF, QString, true, false) \
  X(Dadosadicnf, DADOSADICNF, QString, true, false) \
  X(Filialativa, FILIALATIVA, QString, true, false) \
  X(Nire, NIRE, QString, true, false) \
  X(Socioprincipal, SOCIOPRINCIPAL, QString, true, false) \
  X(Cpfprincipal, CPFPRINCIPAL, QString, true, false) \
  X(Nomecontadorprincipal, NOMECONTADORPRINCIPAL, QString, true, false) \
  X(Crcprincipal, CRCPRINCIPAL, QString, true, false) \
  X(Geraarqecf, GERAARQECF, QString, true, false) \
  X(Caminhotxtecf, CAMINHOTXTECF, QString, true, false) \
  X(Numero, NUMERO, QString, true, false) \
  X(Complemento, COMPLEMENTO, QString, true, false) \
  X(Codcnae, CODCNAE, QString, true, false) \
  X(Logofilial, LOGOFILIAL, QByteArray, true, false) \
  X(Seriefiliaisservico, SERIEFILIAISSERVICO, QString, true, false) \
  X(Cfopnotaseried, CFOPNOTASERIED, QString, true, false) \
  X(Sigla, SIGLA, QString, true, false) \
  X(Codcaps, CODCAPS, int, true, false) \
  X(Fax, FAX, QString, true, false) \
  X(Cpfcontador, CPFCONTADOR, QString, true, false) \
  X(Cnpjcontador, CNPJCONTADOR, QString, true, false) \
  X(Cepcontador, CEPCONTADOR, QString, true, false) \
  X(Enderecocontador, ENDERECOCONTADOR, QString, true, false) \
  X(Numendcontador, NUMENDCONTADOR, QString, true, false) \
  X(Complendcontador, COMPLENDCONTADOR, QString, true, false) \
  X(Bairrocontador, BAIRROCONTADOR, QString, true, false) \
  X(Fonecontador, FONECONTADOR, QString, true, false) \
  X(Faxcontador, FAXCONTADOR, QString, true, false) \
  X(Emailcontador, EMAILCONTADOR, QString, true, false) \
  X(Codcidadecontador, CODCIDADECONTADOR, QString, true, false) \
  X(Cod_filial_java, COD_FILIAL_JAVA, QString, true, false) \
  X(Contaredutesouraria, CONTAREDUTESOURARIA, int, true, false) \
  X(Regimetributario, REGIMETRIBUTARIO, QString, true, false) \
  X(Formaapuracaolpresumido, FORMAAPURACAOLPRESUMIDO, int, true, false) \
  X(Version, VERSION, QDateTime, true, false) \
  X(Idfilialjava, IDFILIALJAVA, int, true, false) \
  X(CadEspInss_Cei, CADESPINSS_CEI, QString, true, false) \
  X(GeraRetencaoISS, GERARETENCAOISS, int, false, false) \
  X(CST_Padrao_SN, CST_PADRAO_SN, QString, false, false) \
  X(CSOSN_Padrao_SN, CSOSN_PADRAO_SN, QString, false, false) \
  X(UtilizaorvalisCheckout, UTILIZAORVALISCHECKOUT, int, false, false) \
  X(CodVertical, CODVERTICAL, int, false, false) \
  X(INDEXIGIBILIDADEISS, INDEXIGIBILIDADEISS, int, false, true) \
  X(INDINCENTIVOFISCAL, INDINCENTIVOFISCAL, int, false, true) \
  X(TransitoJulgado, TRANSITOJULGADO, int, false, false) \
  X(OrigemProcessoC111, ORIGEMPROCESSOC111, int, false, false) \
  X(IdentificacaoProcessoC111, IDENTIFICACAOPROCESSOC111, QString, false, false) \
  X(Excesso_Sublimite_Rec_Bruta, EXCESSO_SUBLIMITE_REC_BRUTA, int, false, false) \
  X(UtilizavaECF, UTILIZAVAECF, int, false, false) \
  X(Empresa_Emissao_Fiscal_CAPS, EMPRESA_EMISSAO_FISCAL_CAPS, int, false, false) \
  X(Client_Id_CAPS, CLIENT_ID_CAPS, QString, false, false) \
  X(Caracteristica_Tributaria, CARACTERISTICA_TRIBUTARIA, int, false, false) \
  X(Logo_Principal, LOGO_PRINCIPAL, QByteArray, false, false) \
  X(FraseISSDigital, FRASEISSDIGITAL, QString, false, false) \
  X(SenhaISSDigital, SENHAISSDIGITAL, QString, false, false) \
  X(Token_AutoCenter, TOKEN_AUTOCENTER, QString, false, false) \
  X(ICMSIncideSobreDIFAL, ICMSINCIDESOBREDIFAL, int, false, false) \
  X(EnvXML_Data_Ult_Disparo, ENVXML_DATA_ULT_DISPARO, QDateTime, false, false) \
  X(EnvXML_Usuario_Disparo, ENVXML_USUARIO_DISPARO, QString, false, false) \
  X(EnvXML_EmProcessamento, ENVXML_EMPROCESSAMENTO, QString, false, false) \
  X(UsuarioSmartTEF, USUARIO_SMART_TEF, QString, false, false) \
  X(SenhaSmartTEF, SENHA_SMART_TEF, QString, false, false) \
  X(ChaveSmartTEF, CHAVE_SMART_TEF, QString, false, false)

class TFiliais : public TObjeto {
  ORV_CLASSE(TFiliais)
public:
  TFiliais();
  ~TFiliais() override;

#define ORV_ACESSO_FILIAIS(P, C, T, R, N)              \
  const T& Get##P() const { return F##P; }             \
  void Set##P(const T& v) { F##P = v; }
  ORV_COLUNAS_FILIAIS(ORV_ACESSO_FILIAIS)
#undef ORV_ACESSO_FILIAIS

  // The CIDADES row of Codcidade and the ESTADOS row of Estado; none when the
  // loaded branch's code has no such row. Setting one frees the previous one.
  TCidades* GetCidade() const { return FCidade.get(); }
  void SetCidade(std::unique_ptr<TCidades> cidade) { FCidade = std::move(cidade); }
  TEstados* GetUF() const { return FUF.get(); }
  void SetUF(std::unique_ptr<TEstados> uf) { FUF = std::move(uf); }

private:
#define ORV_CAMPO_FILIAIS(P, C, T, R, N) T F##P{};
  ORV_COLUNAS_FILIAIS(ORV_CAMPO_FILIAIS)
#undef ORV_CAMPO_FILIAIS
  std::unique_ptr<TCidades> FCidade;
  std::unique_ptr<TEstados> FUF;
};

// The branches, owning their items.
class TColFiliais : public TColecao<TFiliais> {
public:
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColFiliais>(); }
};
