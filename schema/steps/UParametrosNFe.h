#pragma once
// The NF-e parameter routines several steps of the older list share: the
// layout 2.00 versions of PARANFE, the web-service addresses of PARANFEWS
// (hosts from one settings map), the schema-file rows of PARANFEXSD,
// PARANFEIMP and PARANFEIMPXSD, one PARANFE column for every branch, the
// name of a table's primary key and the versions of the companion fiscal
// programs. None of them records a step; the calling step does.
#include <QList>
#include <QMap>
#include <QString>

class TUtilsAtualizaBD;

// The hosts of the services, by key: "<UF>.P" and "<UF>.H" the production
// and homologation hosts of an authority's services, "<UF>.CP" and "<UF>.CH"
// the hosts of its consultation page (where it has one of its own),
// "GO.CH" the third host of GO's homologation page, "CE.TIPOCONTEUDO" the
// value of CE's homologation page query, "RF.P"/"RF.H" the contingency
// services of the national environment, "ZIV.RECEPCAO" and "ZIV.CONSULTA"
// the maker's reception service and consultation page.
const QMap<QString, QString>& FHostsServicosNFe();

// One PARANFEWS row: authority, service ("1" to "7", "C"), environment
// ("1" production, "2" homologation) and address.
struct TLinhaWebServiceNFe {
  QString uf;
  QString tipo;
  QString ambiente;
  QString url;
};

// The layout 2.00 rows of these authorities, in the order given, each with
// its production rows first, services "1" to "7" and then "C" (SN: the
// homologation rows first, no "C").
QList<TLinhaWebServiceNFe> FLinhasWebServiceV200(const QStringList& autoridades);

// Sets the PARANFE column to the text value in every row.
void PAtualizaCampoParaNfe(TUtilsAtualizaBD& m, const QString& campo, const QString& valor);
// The ten layout-version columns of every PARANFE row to layout 2.00.
void PAlterarParaNFEv110_200(TUtilsAtualizaBD& m);
// The 132 rows of version "2.00" (MG, SP, GO, SV, AN, BA, RS, MT, MS), then
// PE, CE and SN.
void PAlteraParaNfeWSv200(TUtilsAtualizaBD& m);
void PAlteraWebServicePernambuco(TUtilsAtualizaBD& m);
void PAlteraWebServiceCeara(TUtilsAtualizaBD& m);
void PAlteraWebServiceScan(TUtilsAtualizaBD& m);
// A PARANFEWS address of a step written before the table kept the layout
// version: a database whose PARANFEWS keys the addresses by layout too gets
// it as a layout 2.00 row (the later steps rewrite those).
void PAlterarWebServiceSemVersao(TUtilsAtualizaBD& m, const QString& uf, const QString& tipo, const QString& ambiente,
                                 const QString& url);
// Inserts the PARANFEXSD row of the file type and order (and version, when
// given) or renames the file of the row there.
void PAlterarParaNFeXsd(TUtilsAtualizaBD& m, const QString& tipoArquivo, const QString& ordem,
                        const QString& nomeArquivo, const QString& versaoXml = {});
// The layout 2.00 PARANFEXSD rows, then the PARANFEIMP/PARANFEIMPXSD rows
// of every branch with NF-e parameters for layouts 1.10 and 2.00.
void PAlteraParaNFeXSDv200(TUtilsAtualizaBD& m);
// The name of the table's primary-key constraint; empty when it has none.
QString FRetornaNomeDaPrimaryKey(TUtilsAtualizaBD& m, const QString& tabela);
// Writes the three versions into VERSAOEXEZIV's single row.
void PAtualizarVersaoExeZiv(TUtilsAtualizaBD& m, const QString& versaoNFe, const QString& versaoNFSe,
                            const QString& versaoNFCe);
